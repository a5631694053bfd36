/*
 * Supplies sample documents as lists of command lines, ready to be sent one by one. Each kind has
 * a builder that returns two lists, one per model family; campione picks the builder from the
 * kind, and righeScontrinoDemo then keeps the list that fits the model. Nothing is cached or
 * shared: the lists are built anew at each request, so a caller may change what it gets. The order
 * of the rows is the order of the document and has to be kept.
 */
#include "control/scontriniDemo.h"

#include "control/enumOrvi.h"

namespace {

// Builders fill this by position, Pel list first and Zir list second. Both members have the same
// type, so swapped lists would compile and send one model the rows of the other.
struct Varianti {
    QStringList pel;
    QStringList zir;
};

// A count of zero or less gives an empty list. The result is a temporary that builders extend with
// << before it is copied into Varianti.
QStringList ripeti(const QString& riga, int volte)
{
    QStringList righe;
    for (int i = 0; i < volte; ++i) righe << riga;
    return righe;
}

// Builds a single list from the braces; a kind whose rows are equal for both models has to pass it
// twice.
QStringList entrambi(std::initializer_list<QString> righe) { return QStringList(righe); }

// Also the fallback of campione for kinds it does not know.
Varianti generico()
{
    return {{"3/S/articolo1//2/1/1/4/", "3/S/articolo2//3/1/1/4/", "3/S/articolo3//1/1/1/4/", "5/1/0////"},
            {"3/S/Articolo UNO//1/1/1/4/", "3/S/Articolo DUE//1/1/1/4/",
             "3/S/articolo TRE/Seconda Descrizione/1/1/1/4/", "5/1/0////"}};
}

Varianti parlante()
{
    return {{"'/1/01234567897/1111111111111111/", "3/S/REPARTO 1//2/1/1/4/", "3/S/REPARTO 1//3/1/1/4/",
             "3/S/REPARTO 1//1/1/1/4/", "5/1/0////"},
            {"I/01234567897/0", "3/S/REPARTO 1//2/1/1/4/", "3/S/Articolo//3/1/1/4/", "3/S/Alro articolo//1/1/1/4/",
             "5/1/0////"}};
}

// The two variants differ in structure, not just in text: the row starting with "[" closes the Pel
// list, while the Zir list has "}/" before the "5/1/0////" row and one more row after the "[" one.
Varianti genericoConBarcode()
{
    return {ripeti("3/S/REPARTO 1//1/1/1/4/", 10) << "4/10//PROMOZIONE/0/0/0/"
                                                  << "5/1/0////"
                                                  << "[/10/1/2/69/16/1234567890ABCDEF/16/",
            {"3/S/Articolo 1//1/1/1/4/", "3/S/Articolo 2//1/1/1/4/", "4/10//PROMOZIONE/0/0/0/", "}/", "5/1/0////",
             "[/60/2/2/73/16/1234567890ABCDEF/16/", "7/1/6//"}};
}

Varianti genericoConDatiCliente()
{
    // The Zir list is prepared first because its last ten rows are numbered in a loop: 10 sale
    // rows, 3 fixed ones and 10 customer rows make 23.
    QStringList zir = ripeti("3/S/REPARTO 1//1/1/1/4/", 10) << "4/10//PROMOZIONE/0/0/0/"
                                                            << "}/"
                                                            << "5/1/0////";
    const QString margine(18, QLatin1Char(' '));
    // Row 1 becomes "7/1/1/", 18 spaces and "DATI CLIENTE1/"; row 10 alone takes 6 in the third
    // field. The text is 18 + 12 + 1 = 31 characters, or 32 in row 10, so a wider margin would
    // pass the 32 that the nonFiscale sample text gives as maximum.
    for (int n = 1; n <= 10; ++n)
        zir << QStringLiteral("7/1/%1/%2DATI CLIENTE%3/").arg(n == 10 ? 6 : 1).arg(margine).arg(n);
    return {ripeti("3/S/REPARTO 1//1/1/1/4/", 10) << "[/10/1/0/67/12/1234567890ABCDEF/16/"
                                                  << "4/10//PROMOZIONE/0/0/0/"
                                                  << "5/1/0////",
            zir};
}

// The customer data row is written as two adjacent literals that the compiler joins into one
// command. A << or a comma between them would split it into two broken rows. The variants use "j"
// with Pel and "J" with Zir, with different field counts.
Varianti fattura()
{
    return {QStringList{"3/F/open fatt//1/1/1/4/"}
                << ripeti("3/S/TEST//2/1.23/2/10/", 2) << "'/1/01234567897/1111111111111111/"
                << "j/1 dati del cliente/2 dati del cliente/3 dati del cliente/4 dati del cliente/4 dati del cliente/"
                   "5 dati del cliente/////0/"
                << "5/1/0////",
            QStringList{"3/F/OPEN//1/1/1/4/"}
                << ripeti("3/S/REPARTO 2//1/1.50/2/10/", 2) << ripeti("3/S/REPARTO 1//1/1/1/4/", 2) << "I/01234567897/0"
                << "J/1 dati del cliente/2 dati del cliente/3 dati del cliente/4 dati del cliente/5 dati del cliente/"
                   "6 dati del cliente/7 dati del cliente/8 dati del cliente/"
                << "5/1/0////"};
}

Varianti nonFiscale()
{
    return {ripeti("7/1/1/TESTO STAMPA GESTIONALE MAX 32 C/", 22) << "m/",
            ripeti("7/1/1/Normale/", 3) << ripeti("7/1/5/GRASSETTO/", 3) << ripeti("7/1/2/DOPPIA ALTEZZA/", 3)
                                        << ripeti("7/1/3/DOPPIA LARGHEZZA/", 3) << ripeti("7/1/4/DOPPIA ALT-LARGH/", 2)
                                        << "7/1/9/DOPPIA ALT-LARGH/"};
}

// The tail is common to both models; just the first row differs, and only in the case of its text.
Varianti annullo()
{
    const QStringList seguito{"3/S/articolo2//3/1/1/4/", "3/S/articolo3//1/1/1/4/", "+/"};
    return {QStringList{"3/S/articolo1//2/1/1/4/"} + seguito, QStringList{"3/S/Articolo1//2/1/1/4/"} + seguito};
}

Varianti notaDiCredito()
{
    const QStringList seguito{"3/N/DESCRIZIONE //1/1/1/4/", "7/1/1/RIFERIMENTO SCO. FISCALE/", "5/1/0////"};
    return {QStringList{"-/N.MAX 12 CAR"} + seguito, QStringList{"-/N. MAX 15 CAR."} + seguito};
}

// Fifty sale lines of one sample appliance and the closing line.
QStringList testVelocita()
{
    const QString articolo = QStringLiteral("LAVASTOVIGLIE INCASSO NORDA");
    QStringList righe;
    // The number is padded to two digits, so codes run from 000450_01 to 000450_50 at equal
    // length. With the closing row the list has 51 entries.
    for (int n = 1; n <= 50; ++n)
        righe << QStringLiteral("3/S/%1/000450_%2/1/53.88/3//").arg(articolo).arg(n, 2, 10, QLatin1Char('0'));
    righe << QStringLiteral("5/1/0/////");
    return righe;
}

// Takes a plain integer, so a host can pass a value outside the enumeration; it lands in the
// default branch instead of failing.
Varianti campione(qint32 tipo)
{
    using namespace orviOCX;
    switch (tipo) {
    case Parlante: return parlante();
    case GenericoConBarcode: return genericoConBarcode();
    case GenericoConDatiCliente: return genericoConDatiCliente();
    case Fattura: return fattura();
    case ChiusuraGiornaliera: return {entrambi({"x/7////"}), entrambi({"x/7////"})};
    case NonFiscale: return nonFiscale();
    case MessaggioAVideo: {
        const QStringList righe = entrambi({"7/0/1/MESSAG.VIDEO R1/", "7/0/2/MESSAG.VIDEO R2/"});
        return {righe, righe};
    }
    case RistampaUltimoScontrino: return {entrambi({"G/41/1/1/42/", ")/91/"}), entrambi({"G/26/0/0/55/", ")/78/"})};
    case AnnulloScontrino: return annullo();
    case NotaDiCredito: return notaDiCredito();
    case ReportVenditeGIornaliero: return {entrambi({"x/1////"}), entrambi({"x/1////"})};
    case TestSpeed_100Linee: return {testVelocita(), testVelocita()};
    default: return generico();
    }
}

}  // namespace

QStringList righeScontrinoDemo(qint32 tipo, qint32 modello)
{
    const Varianti varianti = campione(tipo);
    return modello == orviOCX::OrviPel ? varianti.pel : varianti.zir;
}
