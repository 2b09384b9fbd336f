#pragma once
// A paid cheque printed on its bank's cheque print layout ("چاپ چک"): the dialog offers the
// layouts of the bank account the cheque is drawn on and the payee's text (the
// counter-party's print title, else its name); on OK the template "cheqechap.fr3" of the
// reports folder is filled: SDACCheqe with the line (VID), SDACQuery1 with the layout
// (CID), the memo DDate with the due date in words and Vajh with the payee, and shown
// without the company header.
//
//   PrintPaidCheque(this, {.sysNo = line, .temporary = true, .bankAccount = bank,
//                          .payee = PrintTitle, .party = L_Name->text(), .due = "1403/05/01"});

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

#include <QString>

namespace ui {
class LookupBox;
}
class QKeyEvent;
class QLineEdit;

inline const QString kChequeTemplate = QStringLiteral("cheqechap.fr3");
inline const QString kMsgChequeTemplateMissing = QStringLiteral("فايل گزارش در مسير گزارشات يافت نشد\r\n");
inline const QString kMsgChequeLayoutNotChosen = QStringLiteral("لطفا مدل چاپ چك را انتخاب كنيد");

// The dialog: the layout (column "CId") and the payee's text ("CheqeDesc").
class TFChapCheqe : public TEditDialog {
    Q_OBJECT
public:
    // The layouts of the bank whose account is `bankAccount`.
    TFChapCheqe(QWidget* owner, const QString& bankAccount);
    ui::LookupBox* L_Cheqe;
    QLineEdit* CheqeDesc;
    db::Query MSModel;
    bool Validate() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

struct TPaidChequePrint {
    qint64 sysNo = 0;          // the line's V_SysNo
    bool temporary = true;     // a line of the temporary document (else an issued one)
    QString bankAccount;       // Ch_P_AccBank
    QString payee;             // the counter-party's print title
    QString party;             // its name
    QString due;               // the due date, a Solar text
};

// Asks for the layout, then prints; false when cancelled or the template is missing.
bool PrintPaidCheque(QWidget* owner, const TPaidChequePrint& cheque);
