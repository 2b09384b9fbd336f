/*
 * Holds what differs between the consumption, waste and shortage documents, so that the screens
 * can share one code path. FzKind returns the row of a kind, with its procedure, account column
 * and texts, and FzIssueText turns a result code of the issue into a message, taking some of the
 * wording from that row. Both work on constant data and keep no state between calls.
 */
#include "warehouse/documents/UFzKinds.h"

#include <algorithm>

// Returns a reference into a static table, which is built on the first call and lives until the
// program ends, so callers may keep the reference. There is no result for an unknown kind; see the
// clamp at the end.
const TFzKind& FzKind(int dbKind)
{
    // A row's place must agree with its dbKind, because rows are found by position and dbKind is
    // not compared. The initialisers have to follow the order in which the fields are declared.
    // defaultColumn is put directly into a SELECT by the entry screen, so it must be a plain
    // column name of dbo.AutoHesab. Some texts, such as word and notRegistered, end in a space
    // that separates them from whatever is joined on.
    static const TFzKind kinds[] = {
        {.dbKind = 1, .rights = u"F_Fz_Masraf", .dateRight = u"FGM_FMasraf_ChangeDate",
         .defaultColumn = u"Acc_KMasraf_Hazineh", .procedure = u"Sodore_Fz_Masraf;1", .accountParam = "Acc_Haz_MAsraf",
         .definedValues = DFT_M_Kala, .lineKind = SFzK_Masraf, .actionKind = 12,
         .activity = QStringLiteral("فاکتور مصرف"),
         .caption = QStringLiteral("فاکتور مصرف داخلي کالا"), .title = QStringLiteral("ثبت سند مربوط به مصرف داخلي کالا"),
         .accountLabel = QStringLiteral("حساب هزينه مصرف کالا :"),
         .recorderLabel = QStringLiteral("نام ثبت کننده هزينه مصرف کالا :"),
         .descriptionLabel = QStringLiteral("شــرح فاکتور مصرف داخـلي کالا :"),
         .noAccount = QStringLiteral("حساب هزينه مصرف کالا به سيستم معرفي نشده است"),
         .issueFailed = QStringLiteral("خطا در هنگام صدور فاکتور مصرف کالا"),
         .issued = QStringLiteral("فاکتور مصرف مورد نظر به درستي صادر شد"),
         .editCaption = QStringLiteral("ويرايش و ابطال فاکتور مصرف کالا"),
         .editRecorderLabel = QStringLiteral("نام ثبت کننده هزينه مصرف کالا :"),
         .editNoteLabel = QStringLiteral("شــرح فاکتور مصرف داخـلي کالا :"),
         .word = QStringLiteral("فاکتور مصرف "), .notRegistered = QStringLiteral("فاکتور مصرفي "),
         .wrongNumber = QStringLiteral("شماره فاکتور مصرف اشتباه است و فاکتوري با اين شماره وجود ندارد"),
         .wrongNumberVoid = QStringLiteral("شماره فاکتور مصرف اشتباه است و فاکتوري با اين شماره ثبت نشده است"),
         .correctionWord = QStringLiteral(" فاکتور مصرف "), .accountWord = QStringLiteral("هزينه مصرف داخلي کالا")},
        {.dbKind = 2, .rights = u"F_Fz_Zayeat", .dateRight = u"FGM_Zayeat_ChangeDate",
         .defaultColumn = u"Acc_Zayeat_Hazineh", .procedure = u"Sodore_Fz_Zayeat;1", .accountParam = "Acc_Haz_Zayeat",
         .definedValues = DFT_Z_Kala, .lineKind = SFzK_Zayeat, .actionKind = 13,
         .activity = QStringLiteral("فاکتور ضایعات"),
         .caption = QStringLiteral("فاکتور ضايعات کالا"), .title = QStringLiteral("ثبت سند مربوط به ضايعات کالا"),
         .accountLabel = QStringLiteral("حساب هزينه ضايعات کالا :"),
         .recorderLabel = QStringLiteral("ثبت کننده هزينه ضايعات کالا :"),
         .descriptionLabel = QStringLiteral("شــــــرح فاکتور ضايعات کالا :"),
         .noAccount = QStringLiteral("حساب هزينه ضايعات کالا به سيستم معرفي نشده است"),
         .issueFailed = QStringLiteral("خطا در هنگام صدور فاکتور ضايعات کالا"),
         .issued = QStringLiteral("فاکتور ضايعات مورد نظر به درستي صادر شد"),
         .editCaption = QStringLiteral("ويرايش و ابطال فاکتور ضايعات کالا"),
         .editRecorderLabel = QStringLiteral("نام ثبت کننده هزينه ضايعات کالا :"),
         .editNoteLabel = QStringLiteral("شــــــرح فاکتور ضايعات کالا :"),
         .word = QStringLiteral("فاکتور ضايعات "), .notRegistered = QStringLiteral("فاکتور ضايعاتي "),
         .wrongNumber = QStringLiteral("شماره فاکتور ضايعات اشتباه است و فاکتوري با اين شماره وجود ندارد"),
         .wrongNumberVoid = QStringLiteral("شماره فاکتور ضايعات اشتباه است و فاکتوري با اين شماره ثبت نشده است"),
         .correctionWord = QStringLiteral(" فاکتور ضايعات "), .accountWord = QStringLiteral("هزينه ضايعات کالا")},
        {.dbKind = 3, .rights = u"F_Fz_Mafghod", .dateRight = u"FGM_FKasr_ChangeDate",
         .defaultColumn = u"Acc_KMafghod_Hazineh", .procedure = u"Sodore_Fz_Mafghod;1", .accountParam = "Acc_Haz_Mafghod",
         .definedValues = DFT_K_Kala, .lineKind = SFzK_Mafghod, .actionKind = 14,
         .activity = QStringLiteral("فاکتور کسری"),
         .caption = QStringLiteral("فاکتور کالاهاي مفقود شده"), .title = QStringLiteral("ثبت سند مربوط به کالاهاي مفقود شده"),
         .accountLabel = QStringLiteral("حساب هزينه کسري کالا :"),
         .recorderLabel = QStringLiteral("ثبت کننده هزينه کسري کالا :"),
         .descriptionLabel = QStringLiteral("شــــــرح فاکتور کسري کالا :"),
         .noAccount = QStringLiteral("حساب هزينه مفقود شدن کالا به سيستم معرفي نشده است"),
         .issueFailed = QStringLiteral("خطا در هنگام صدور فاکتور مفقود شدن کالا - کسري پايان دوره"),
         .issued = QStringLiteral("فاکتور کسري کالاي مورد نظر به درستي صادر شد"),
         .editCaption = QStringLiteral("ويرايش و ابطال فاکتور کسري کالا"),
         .editRecorderLabel = QStringLiteral("نام ثبت کننده هزينه کسري کالا :"),
         .editNoteLabel = QStringLiteral("شــرح فاکتور کسري کالا :"),
         .word = QStringLiteral("فاکتور کسري کالا "), .notRegistered = QStringLiteral("فاکتور کسري کالايي "),
         .wrongNumber = QStringLiteral("شماره فاکتور کسري کالا اشتباه است و فاکتوري با اين شماره وجود ندارد"),
         .wrongNumberVoid = QStringLiteral("شماره فاکتور کسري اشتباه است و فاکتوري با اين شماره ثبت نشده است"),
         .correctionWord = QStringLiteral(" فاکتور کسري "), .accountWord = QStringLiteral("هزينه کسري کالا")},
    };
    // Kinds count from 1 and the array from 0, so kind 2 reads index 1. Values outside the range
    // take the nearest row and never read past the array: 0 gives the consumption row and 7 the
    // shortage row.
    return kinds[std::clamp(dbKind, 1, 3) - 1];
}

// Codes without a text give an empty string, and it is up to the caller to have a message for
// them.
QString FzIssueText(const TFzKind& k, int code)
{
    switch (code) {
    // Ends in a label with nothing after it: the entry screen adds the newly proposed number as
    // the tail, so the trailing spaces belong to the layout.
    case -1: return QStringLiteral("شماره فاکتور هزينه نمودن کالا تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم :  ");
    case -2: return QStringLiteral("شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد");
    case -3: return QStringLiteral("هيچ موردي براي صدور وجود ندارد");
    case -4: return QStringLiteral("برخي از کالاهاي به مقدار کافي موجودي ندارند");
    // The missing account is worded per kind, followed by the shared hint. Code -11 uses the same
    // hint with a fixed text, as the profit and loss summary account does not depend on the kind.
    case -5: return k.noAccount + kMsgFzIntroduce;
    case -6: return QStringLiteral("برخي از طرح هايي که جهت فاکتور هزينه انتخاب شده اند موجودي ندارند");
    // One of three codes about details that do not add up to the line's quantity: -7 for models,
    // -14 for expiry dates and -18 for serials. Five pieces with four serials chosen is a case for
    // -18.
    case -7: return QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد ");
    case -8: return QStringLiteral("برخي از رنگ کالاهايي که جهت حواله انتخاب شده اند موجودي ندارند");
    // The same text the entry screen sets as its general failure, so this code and an unlisted one
    // read alike.
    case -10: return k.issueFailed;
    case -11: return QStringLiteral("حساب خلاصه سود و زيان به سيستم معرفي نشده است") + kMsgFzIntroduce;
    // Covers a zero quantity as well as a zero amount, so goods whose cost comes out as 0 are
    // refused even when the quantity is right.
    case -12:
        return QStringLiteral("کالايي در فاکتور هزينه وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و "
                              "مبلغ بزرگتر از صفر باشند");
    case -14: return QStringLiteral("تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد ");
    case -15: return QStringLiteral("برخي از تاريخ انقضا هايي که جهت فاکتور هزينه انتخاب شده اند موجودي ندارند");
    case -16: return QStringLiteral("شماره حواله پيشنهادي تکراري است");
    case -17: return QStringLiteral("شماره سند پيشنهاد شده نامعتبر است و سندي با اين شماره وجود ندارد");
    case -18: return QStringLiteral("تعداد کالاي انتخاب شده با تعداد سريال انتخاب  شده همخواني ندارد");
    case -19: return QStringLiteral("برخي از سريال هايي که جهت فاکتور هزينه انتخاب شده اند موجودي ندارند");
    // Reached by -9 and -13, for example. The entry screen does not list these two among its
    // outcomes, so its general failure text applies to them.
    default: return QString();
    }
}
