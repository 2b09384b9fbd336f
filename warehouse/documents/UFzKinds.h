#pragma once
// The three kinds of consumption document (internal consumption, waste, goods found
// missing) as data: what the entry form TF_FZ and the viewer TFEditFz show and call for
// each. The entry numbers them by Type_Fz, the viewer by Type_EditFz, the database by
// Fz_Kind 1, 2, 3 (H_FZ, the procedures' Kind_Fz); all three orders are the same.

#include "core/DocumentKinds.h"
#include "core/UAccess.h"
#include "core/UYearRule.h"
#include "shell/UDefined_Value.h"
#include "documents/UDocumentWindow.h"
#include "warehouse/documents/USelectKalaToGhabz.h"

#include <QString>

struct TFzKind {
    int dbKind;                        // H_FZ.Fz_Kind, Kind_Fz
    const char16_t* rights;            // the TAccess entry (FA_New, FA_View, FA_Edit, FA_Del)
    const char16_t* dateRight;         // its date-change switch
    const char16_t* defaultColumn;     // AutoHesab's default expense account
    const char16_t* procedure;         // the issue procedure
    const char* accountParam;          // its account parameter
    TDefined_Value_Type definedValues; // the description's defined values
    TSelectedFzKind lineKind;          // the line dialog's page title
    int actionKind;                    // the voucher view's ActionKind
    QString activity;                  // the activity log's text
    QString caption, title;            // the entry form's caption and title bar
    QString accountLabel, recorderLabel, descriptionLabel;
    QString noAccount;                 // -5 of the issue, before kMsgFzIntroduce
    QString issueFailed;               // -10 of the issue, and any unlisted result
    QString issued;                    // the success text's first line
    // The viewer's texts.
    QString editCaption, editRecorderLabel, editNoteLabel;
    QString word;                      // "فاکتور مصرف " …: before the viewer's phrases
    QString notRegistered;             // "فاکتور مصرفي " …: before kMsgFzNotRegistered
    QString wrongNumber;               // -1 of the copy
    QString wrongNumberVoid;           // -1 of the void
    QString correctionWord;            // " فاکتور مصرف " …: inside the correction's message
    QString accountWord;               // -4 of the correction: the account named twice
};

// The kind by the database's number (1, 2, 3).
const TFzKind& FzKind(int dbKind);
inline const TFzKind& FzKindOf(Type_Fz k) { return FzKind(int(k) + 1); }
inline const TFzKind& FzKindOf(Type_EditFz k) { return FzKind(int(k) + 1); }

// The issue's text for its result code (the same codes for the three kinds; -5 and -10
// in the kind's words, -1 before the proposed number); empty for a code it does not list.
QString FzIssueText(const TFzKind& k, int code);

inline const QString kMsgFzIntroduce = QStringLiteral(
    "\r\nلطفاً در ابتدا حساب مورد نظر را ايجاد نموده \r\nو در قسمت تنظيمات برنامه ، حساب مورد نظر را به سيستم معرفي نماييد.");
inline const QString& kMsgFzNotRegistered = kMsgViewerNotFound;
inline const QString kMsgFzBadNumberRight = QStringLiteral(
    " نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد");
// The year's and the right's refusals are the program's own.
inline const QString& kMsgFzYearClosed = kMsgYearClosed;
inline const QString& kMsgFzNoRight = kOperationRefusal;
inline const QString kMsgFzVoucherFinal =
    QStringLiteral("سند حاوي فاکتور شما قطعي شده است.\r\nدر ابتدا بايد سند مورد نظر را به شکل غير قطعي در آوريد.");
inline const QString kMsgFzShortStock = QStringLiteral(
    "با اصلاح اين فاکتور موجودي بعضي از کالاها منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد");
