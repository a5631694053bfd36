/*
 * Builds the closing text for each printer language; sending or writing it is left to the caller.
 */
#include "closing/comandiChiusura.h"

#include "printing/comandoOrvi.h"

QByteArray comandoChiusuraXonXoff() { return QByteArrayLiteral("z1Fc"); }

QStringList righeChiusuraDitron(const QString& tipoRapportoChiusura)
{
    // "M" gives "AZZGIO TIPO=3"; "C", a blank or a lower-case "m" keeps 2.
    QString tipo = QStringLiteral("2");
    if (tipoRapportoChiusura == u"M") tipo = QStringLiteral("3");
    if (tipoRapportoChiusura == u"L") tipo = QStringLiteral("1");
    return {QStringLiteral("CHIAVE AZZ"), QStringLiteral("AZZGIO TIPO=") + tipo, QStringLiteral("CHIAVE REG")};
}

QString comandoChiusuraOrvi() { return ComandoOrvi(u"x").campo(QStringLiteral("7")).vuoti(3); }

QString rigaOperatoreOrvi(const QString& nomeOperatore, const QString& numeroCassa)
{
    // The name is cleaned before it is cut, so dropped characters do not use up the 20.
    return ComandoOrvi(u"j")
        .campo(QStringLiteral("OPERATORE: ") + ComandoOrvi::pulisci(nomeOperatore).left(20))
        .campo(QStringLiteral("CASSA NUM. ") + numeroCassa)
        .vuoti(6)
        .fine(QStringLiteral("0"));
}
