#include "closing/comandiChiusura.h"

#include "printing/caratteriControllo.h"

namespace {

// A field of an Orvi command ends at "/": one inside a text would shift every field after it.
QString campoOrvi(const QString& testo)
{
    QString pulito = togliCaratteriControllo(testo);
    pulito.remove(QLatin1Char('/'));
    return pulito;
}

}  // namespace

QByteArray comandoChiusuraXonXoff() { return QByteArrayLiteral("z1Fc"); }

QStringList righeChiusuraDitron(const QString& tipoRapportoChiusura)
{
    QString tipo = QStringLiteral("2");
    if (tipoRapportoChiusura == u"M") tipo = QStringLiteral("3");
    if (tipoRapportoChiusura == u"L") tipo = QStringLiteral("1");
    return {QStringLiteral("CHIAVE AZZ"), QStringLiteral("AZZGIO TIPO=") + tipo, QStringLiteral("CHIAVE REG")};
}

QString comandoChiusuraOrvi() { return QStringLiteral("x/7////"); }

QString rigaOperatoreOrvi(const QString& nomeOperatore, const QString& numeroCassa)
{
    return QStringLiteral("j/OPERATORE: ") + campoOrvi(nomeOperatore).left(20) + QStringLiteral("/CASSA NUM. ")
        + campoOrvi(numeroCassa) + QStringLiteral("///////0");
}
