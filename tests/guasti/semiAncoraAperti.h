#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <map>

namespace giroGuasti {

// The seeds of the fixed set and the long run whose cases still break an invariant on the till as it
// stands, by class (document | fault | first invariant broken): each names a fault found and not yet
// mended. The runs run them and say how they end, without failing; a seed here whose case ends whole
// fails, so that the list only shrinks. Every other seed that breaks an invariant fails. The runs print
// the classes they found in this form.
struct ClasseAperta {
    const char* classe;
    std::initializer_list<std::uint32_t> semi;
};

inline const std::map<std::uint32_t, QString>& semiAncoraAperti()
{
    static const ClasseAperta classi[] = {
        // (generated: the runs' "[giro] {...}" lines) Printer type "7" (the Orvi simulator): none open.
        // The XON/XOFF printers (types "1" and "4"), generated the same way. The Dravenol printer switched
        // off and on before the receipt's closing part and on again before the till wrote to it: it lost
        // the receipt its live lines opened, and no write of the till failed. A printer that answers
        // nothing gives no sign of it; the operator, who sees it, is not asked, since nothing stopped.
        {"scontrino con esenti | spento e acceso | scontrini fiscali",
         {2450}},
        // The Ditron printer (type "6"), generated the same way. The printer cannot be asked what it holds
        // and its driver's log says only how far the driver got: after a stop the operator says whether the
        // printer still holds the document. A text held where in it is unknown is ended by the door and
        // printed anew whole; a document held at a known stop is ended by its rest. What is left is fiscal,
        // and this language has no void, by class:
        // - "fatture", the till killed or the reply lost at the invoice's heading or first line: the printer
        //   holds the invoice open and nobody knows which of its lines it took, so its rest cannot go (a
        //   line printed twice or lost) and only the forced close ends it, at the total it holds (0,00)
        //   while the stored invoice, its booking, says 12,50.
        // - "fatture", busy or refusing the line again when the forced close sends the rest: the forced
        //   close then ends the invoice with the printer's own close, at what it holds, so that a line the
        //   printer keeps refusing never locks the till; the stored invoice says 12,50.
        // - "scontrini fiscali", the reply lost at a sale line: the receipt is held where in it nobody
        //   knows; the forced close ends it at the 12,50 it holds and the sale is booked at its 15,50.
        {"fattura con la sonda | cassa uccisa | fatture",
         {2871, 2884, 101662, 101732, 101777, 101797}},
        {"fattura con la sonda | occupato | fatture",
         {2700, 101822}},
        {"fattura con la sonda | rifiuto | fatture",
         {101935}},
        {"fattura con la sonda | risposta persa | fatture",
         {101901}},
        {"scontrino con esenti | risposta persa | scontrini fiscali",
         {101974}},
        // The Orvi driver program's command file (type "3"), generated the same way. The till hears
        // nothing back on this type: a document counts as printed once its file stands, and the till cannot
        // ask the device what it holds, so every fault after the file stands goes by unseen. The stand-in
        // takes the file at every box, after the key and before the checks. By class:
        // - "dopo la risposta ... che il diario non nomina" (a refusal, the program hung or the device busy
        //   at a line): the program's run ends at that line, the device keeps the document open, and the
        //   till has booked it and keeps no row: nothing offers its end.
        // - "documenti non fiscali", "movimenti di cassa", "scontrini fiscali" after a lost result: the
        //   program ran the file and its removal was lost; it runs it again, and the document prints twice.
        // - "un documento non fiscale di N righe" (the program hung or the device busy at a line): the file
        //   runs anew from its first line, into the text its first run left open.
        // - "movimenti di cassa", "scontrini fiscali", "documenti non fiscali" after the device switched off
        //   at a line: the document is lost on the device and booked by the till.
        // The operator, who sees the paper, is the only one who can say: the question the lead's D3 gives
        // the XON/XOFF printers is the mend once it covers this type.
        {"cambio turno | occupato | un documento non fiscale di N righe, senza guasto al massimo N",
         {3050, 3161, 3180, 3279, 3325, 3331, 3375, 3379, 3480, 102031, 102058, 102106, 102149, 102259, 102427}},
        {"cambio turno | rifiuto | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3058, 3117, 3334, 3461, 3477, 102011, 102126, 102167, 102252, 102416}},
        {"cambio turno | rifiuto | un documento non fiscale di N righe, senza guasto al massimo N",
         {3442, 102028, 102117, 102292}},
        {"cambio turno | risposta persa | documenti non fiscali",
         {3223, 102122, 102213, 102235, 102309, 102328, 102353, 102391}},
        {"cambio turno | silenzio | un documento non fiscale di N righe, senza guasto al massimo N",
         {3011, 3022, 3027, 3066, 3148, 3298, 3324, 3498, 102087, 102105, 102207, 102210, 102275, 102279,
          102369, 102412, 102439, 102453, 102468, 102473}},
        {"copia del precedente | occupato | un documento non fiscale di N righe, senza guasto al massimo N",
         {3092, 3150, 3158, 3320, 3447, 102134, 102168, 102189, 102248, 102315, 102341, 102350, 102389, 102474,
          102488, 102489}},
        {"copia del precedente | rifiuto | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3141, 3159, 3160, 3201, 3303, 3434, 3457, 3462, 102032, 102037, 102152, 102432, 102490}},
        {"copia del precedente | rifiuto | un documento non fiscale di N righe, senza guasto al massimo N",
         {3319, 3383, 102021, 102073, 102115, 102332}},
        {"copia del precedente | risposta persa | documenti non fiscali",
         {3006, 3009, 3106, 3187, 3221, 3271, 3305, 3333, 3398, 102045, 102061, 102102, 102300, 102321, 102373,
          102381, 102387, 102444}},
        {"copia del precedente | silenzio | un documento non fiscale di N righe, senza guasto al massimo N",
         {3041, 3056, 3067, 3069, 3091, 3212, 3228, 3276, 3329, 3416, 102025, 102141, 102285, 102290, 102366,
          102423, 102431}},
        {"fondo cassa | occupato | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3080, 3134, 3183, 3241, 3274, 3341, 3387, 3472, 3483, 102048, 102135, 102475}},
        {"fondo cassa | rifiuto | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3184, 3202, 3289, 3420, 3438, 3470, 102231, 102277, 102421, 102467}},
        {"fondo cassa | rifiuto | movimenti di cassa",
         {3485, 102192, 102410, 102434}},
        {"fondo cassa | risposta persa | movimenti di cassa",
         {3103, 3192, 3194, 3269, 3272, 3292, 3336, 3422, 3454, 3495, 3496, 102338, 102458, 102499}},
        {"fondo cassa | silenzio | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3070, 3143, 3164, 3394, 3404, 102004, 102017, 102075, 102099, 102143, 102255, 102265, 102361}},
        {"fondo cassa | spento e acceso | movimenti di cassa",
         {3029, 3057, 3096, 3173, 3242, 3246, 3311, 3349, 3467, 102033, 102069, 102193, 102257, 102283, 102462,
          102494}},
        {"preconto | occupato | un documento non fiscale di N righe, senza guasto al massimo N",
         {3036, 3051, 3144, 3172, 3195, 3255, 3421, 102002, 102016, 102081, 102191, 102214, 102243, 102281,
          102347, 102417, 102454, 102460}},
        {"preconto | rifiuto | documenti non fiscali",
         {3423, 102314}},
        {"preconto | rifiuto | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3112, 3146, 3245, 3312, 3396, 102085, 102166, 102195, 102335, 102446}},
        {"preconto | risposta persa | documenti non fiscali",
         {3004, 3039, 3081, 3118, 3181, 3227, 3382, 3441, 102010, 102013, 102027, 102038, 102042, 102111,
          102119, 102169, 102197, 102263, 102307, 102311, 102337, 102363, 102470}},
        {"preconto | silenzio | un documento non fiscale di N righe, senza guasto al massimo N",
         {3063, 3064, 3264, 3369, 3425, 3428, 3440, 3464, 102018, 102096, 102161, 102240, 102304, 102344,
          102394, 102448, 102463, 102478}},
        {"preconto | spento e acceso | documenti non fiscali",
         {3213, 3224, 3258, 3323, 3386, 102019, 102090, 102092, 102108, 102125, 102225, 102312, 102340, 102384,
          102422, 102484}},
        {"prelievo | occupato | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3055, 3110, 3119, 3151, 3259, 3293, 3347, 3356, 3487, 102469, 102483}},
        {"prelievo | rifiuto | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3082, 3132, 3162, 3229, 102041, 102159, 102177, 102280, 102294, 102352, 102393, 102396, 102496}},
        {"prelievo | rifiuto | movimenti di cassa",
         {3140, 3220, 3309, 3444, 102049, 102233}},
        {"prelievo | risposta persa | movimenti di cassa",
         {3003, 3128, 3138, 3288, 3314, 3348, 3361, 102046, 102079, 102145, 102236, 102339, 102435, 102495}},
        {"prelievo | silenzio | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3014, 3240, 3335, 3403, 102182, 102215, 102452}},
        {"prelievo | spento e acceso | movimenti di cassa",
         {3007, 3026, 3033, 3174, 3182, 3385, 102113, 102129, 102327, 102482}},
        {"scontrino carta e contanti | occupato | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3035, 3147, 3313, 3353, 3372, 3458, 102036, 102147, 102196}},
        {"scontrino carta e contanti | occupato | scontrini fiscali",
         {3044, 3253, 3402, 3448, 102241, 102260}},
        {"scontrino carta e contanti | rifiuto | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3000, 3065, 3149, 3167, 3250, 3354, 3388, 3405, 3439, 3494, 102022, 102024, 102040, 102072, 102136,
          102138, 102286, 102296, 102346, 102487}},
        {"scontrino carta e contanti | rifiuto | scontrini fiscali",
         {3090, 3156, 3401, 102331, 102409}},
        {"scontrino carta e contanti | risposta persa | scontrini fiscali",
         {3001, 3079, 3107, 3178, 3252, 3294, 3328, 3342, 102000, 102068, 102078, 102104, 102223, 102379, 102456}},
        {"scontrino carta e contanti | silenzio | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3068, 3071, 3176, 3186, 3296, 102076, 102089, 102163, 102183, 102239, 102267, 102297, 102360, 102420}},
        {"scontrino carta e contanti | silenzio | scontrini fiscali",
         {3359}},
        {"scontrino carta e contanti | spento e acceso | scontrini fiscali",
         {3018, 3083, 3120, 3129, 3196, 3200, 3234, 3243, 3248, 3267, 3308, 3360, 3378, 3410, 3427, 3481,
          102035, 102303, 102486}},
        {"scontrino con esenti | occupato | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3025, 3038, 3216, 3238, 3376, 3491, 102306, 102430, 102441}},
        {"scontrino con esenti | occupato | scontrini fiscali",
         {3060, 102205, 102302}},
        {"scontrino con esenti | rifiuto | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3024, 3032, 3168, 3231, 3366, 3419, 102080, 102084, 102128, 102165, 102190, 102254, 102271, 102288,
          102310, 102386, 102461}},
        {"scontrino con esenti | rifiuto | scontrini fiscali",
         {3278, 102127, 102316}},
        {"scontrino con esenti | risposta persa | scontrini fiscali",
         {3127, 3257, 3300, 3351, 3391, 3397, 3411, 3424, 3449, 102023, 102053, 102170, 102173, 102201, 102237,
          102308, 102336, 102380, 102428, 102455}},
        {"scontrino con esenti | silenzio | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3010, 3136, 3266, 102139, 102178, 102382}},
        {"scontrino con esenti | silenzio | scontrini fiscali",
         {3037, 3086, 3131, 3390, 102200, 102244, 102287, 102333}},
        {"scontrino con esenti | spento e acceso | scontrini fiscali",
         {3013, 3072, 3251, 3287, 3330, 3358, 3389, 3414, 3451, 3490, 102198, 102202, 102377, 102388, 102398}},
        {"scontrino non fiscale | occupato | un documento non fiscale di N righe, senza guasto al massimo N",
         {3078, 3122, 3230, 3256, 3282, 3302, 3304, 3489, 102093, 102356, 102376, 102442, 102481}},
        {"scontrino non fiscale | rifiuto | documenti non fiscali",
         {3459}},
        {"scontrino non fiscale | rifiuto | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3208, 3310, 3321, 3346, 3355, 3430, 102044, 102083, 102114, 102317, 102320, 102358, 102400, 102438,
          102443, 102459}},
        {"scontrino non fiscale | risposta persa | documenti non fiscali",
         {3021, 3023, 3031, 3062, 3075, 3101, 3126, 3217, 3283, 3493, 102180, 102330, 102375, 102404, 102433}},
        {"scontrino non fiscale | silenzio | un documento non fiscale di N righe, senza guasto al massimo N",
         {3043, 3049, 3413, 102008, 102156, 102466}},
        {"scontrino non fiscale | spento e acceso | documenti non fiscali",
         {3097, 3169, 3209, 3237, 3239, 3370, 3409, 102086, 102142, 102186, 102284, 102326, 102403, 102437,
          102450, 102476}},
        {"totali dei reparti | occupato | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {102151, 102298}},
        {"totali dei reparti | occupato | un documento non fiscale di N righe, senza guasto al massimo N",
         {3073, 3339, 102064, 102097, 102137, 102216, 102318, 102413, 102414}},
        {"totali dei reparti | rifiuto | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3085, 3204, 102005, 102146, 102372}},
        {"totali dei reparti | rifiuto | un documento non fiscale di N righe, senza guasto al massimo N",
         {3155, 3363, 102066, 102154, 102319}},
        {"totali dei reparti | risposta persa | documenti non fiscali",
         {3077, 3235, 3307, 3350, 3395, 3407, 3453, 102039, 102056, 102070, 102095, 102282, 102419}},
        {"totali dei reparti | silenzio | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3226}},
        {"totali dei reparti | silenzio | un documento non fiscale di N righe, senza guasto al massimo N",
         {3045, 3188, 3193, 3284, 3344, 3399, 102050, 102051, 102219, 102242, 102322}},
        {"versamento | occupato | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3046, 3135, 3190, 3285, 3340, 102029, 102116, 102123, 102150, 102224, 102230, 102264, 102354}},
        {"versamento | rifiuto | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3171, 3191, 3412, 3443, 102074, 102203, 102268}},
        {"versamento | rifiuto | movimenti di cassa",
         {3052, 3163, 102209, 102262, 102401, 102424}},
        {"versamento | risposta persa | movimenti di cassa",
         {3053, 3089, 3198, 3261, 3262, 3291, 3295, 3317, 3415, 3433, 3450, 3463, 3469, 3488, 102098, 102132,
          102175, 102179, 102266, 102357, 102399}},
        {"versamento | silenzio | dopo la risposta il dispositivo tiene un documento aperto che il diario non nomina",
         {3115, 3179, 3210, 3345, 3368, 102007, 102088, 102247, 102249, 102371, 102395, 102415, 102477}},
        {"versamento | spento e acceso | movimenti di cassa",
         {3002, 3016, 3017, 3030, 3087, 3165, 3207, 3236, 3254, 3275, 3381, 102026, 102329, 102383, 102402}},
    };
    static const std::map<std::uint32_t, QString> semi = [] {
        std::map<std::uint32_t, QString> m;
        for (const ClasseAperta& c : classi)
            for (const std::uint32_t s : c.semi) m.emplace(s, QString::fromUtf8(c.classe));
        return m;
    }();
    return semi;
}

}  // namespace giroGuasti
