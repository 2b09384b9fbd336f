#pragma once
// TVajhWindow: the document window of a receipt or a payment (documents/UDocumentWindow.h),
// the base of the voucher form (TFResidVajh), the issued voucher's viewer (TFEditResidVajh)
// and the payment taken at an invoice's issue (TFGetVajh). The document window runs their
// keys, Enter steps, watched dates, totals, temporary document and issue; this adds what
// only money documents share:
//  - the direction, from the window's kind (DocKindOf(Type_ResidVajh) …);
//  - the lists of the document's lines, one a kind, over one statement (VajhLinesSql);
//  - the line dialogs' parent (TVajhLineParent): a cash or cheque line stored into the
//    window's money document (VajhId) against its counter-party (VajhParty), then
//    VajhLineStored; the lists read again when a dialog closes (RefreshVajhLines);
//  - the line dialogs opened by kind (OpenVajhLine): the kind's accounts checked first, each
//    dialog in the window's own variant (TVajhDialogs), the lines read again after it;
//  - the header's counter-party and discount written, whether it holds money;
//  - the printed voucher with its due-date average and the print settings.
//
//   SetDocumentKind(DocKindOf(open.Selected_ResidVajh_Kind));
//   SetVajhDialogs({.cash = NMF_Kind::NMF_ResidVajh, .giveBackTitle = kGiveBackTitleReceipt});
//   SetMoneyLists({{TMoneyLine::Cash, &MsNaghd}, {TMoneyLine::Cheque, &MsModati}});
//   if (!OpenVajhLine(TMoneyLine::Cash, {.date = EdTarikh->text(), .partyName = L_Name->text()}))
//       B_Back->setFocus();

#include "core/DocumentKinds.h"
#include "core/UDueDateAveraging.h"
#include "documents/UDocumentWindow.h"
#include "platform/db/Currency.h"
#include "treasury/UExistingCheques.h"
#include "treasury/UVajhModati.h"
#include "treasury/UVajhParent.h"
#include "treasury/UVajhVosoli.h"

class QLabel;

// The print settings of a voucher (the print dialog's "سربرگ رسيد وجه چاپ شود" and
// "راس گيري چک ها چاپ شود"): chosen for this print, the letterhead, the due-date average.
struct TVajhPrintOption {
    bool HavePrintOption = false;
    bool DoPrintHeader = false;
    bool DoPrintRaas = false;
};

// The variants the line dialogs know the window by.
struct TVajhDialogs {
    NMF_Kind cash = NMF_Kind::NMF_ResidVajh;
    MMF_Kind cheque = MMF_Kind::MMF_ResidVajh;
    TChequeListParent lists = TChequeListParent::ResidVajh;
    VMF_Kind assign = VMF_ResidVajh;
    bool edit = false;             // the issued voucher editor's modes of the cash and cheque dialogs
    QString giveBackTitle{};       // the give-back list's title
    QString cardCaption{};         // the card dialog's caption (empty: its own)
};

// What a line dialog opens with: the date a cash line proposes (today when empty), the
// counter-party's name and its party code (a card deduction's holder).
struct TVajhLineOpen {
    QString date{};
    QString partyName{};
    QString partyCode{};
};

// The lines of a temporary money document (TmpDVajh) of one kind (:Id, :Kind), every
// column a money window shows: V_SysNo, V_No, V_Date, V_ShDate, V_Price, V_Desc, Bank_Cost,
// Se_Acc, Dt_Acc, the cash or notes account on the other side of the party (AccCode and
// AccName: Dt_Acc for a receipt, Se_Acc for a payment; a card deduction's Dt_Acc), the
// cheque's Ch_Jary, Ch_Place, Ch_Sayad, Ch_UserCode, AutoId_SelectedExistsCheqe, a paid
// cheque's Ch_P_AccBank and its name BankName, and the print column PrintCheqe ("چاپ").
QString VajhLinesSql(bool payment);
// An amount as the money windows show it: grouped by thousands, no zero fraction.
QString VajhMoneyText(Currency amount);
// A sunken panel label of the money windows, at least `minWidth` wide; a number's (latin)
// is left to right and kept at its right edge.
QLabel* VajhValueLabel(QWidget* parent, const char* name, bool latin, int minWidth = 110);

class TVajhWindow : public TDocumentWindow, public TVajhLineParent {
    Q_OBJECT
public:
    TVajhWindow(QWidget* parent, const QString& who, TDocKind kind);

    bool IsPayment() const { return DocKind().kind == TDocKind::Payment; }

    // TVajhLineParent: a typed line into the window's money document.
    bool SaveNewVajhNaghd(const TCashLine& line) override;
    bool SaveNewVajhModati(const TChequeLine& line) override;
    void RefreshVajhLines() override { ReadMoneyLines(); }

protected:
    // The money document the lines go into: the temporary document (a viewer's: its copy).
    virtual qint32 VajhId() const { return TemporaryId(); }
    // The counter-party's account the lines are stored against.
    virtual QString VajhParty() const = 0;
    // After a dialog stored a line of `kind`: its list and the totals read again.
    virtual void VajhLineStored(TMoneyLine kind) { ReadMoneyLines({kind}); }

    void SetVajhDialogs(TVajhDialogs dialogs) { dialogs_ = std::move(dialogs); }
    // The dialog of a line kind for the document; false, and nothing opened, when the
    // kind's headings are missing (told). The lines are read again after it.
    bool OpenVajhLine(TMoneyLine kind, const TVajhLineOpen& open);

    // The header's counter-party and discount (the header's own fields; its sums are the
    // server's). False after a failure (told).
    bool WriteVajhParty(const QString& account);
    bool WriteVajhDiscount(Currency amount);
    // Any of the header's five sums is not 0.
    bool HoldsMoney() const;

    // The due-date rows of the lines the lists hold (card deductions left out).
    QList<TDueAveragingRow> ListedDueRows() const;
    // Voucher `number` printed on the direction's template (the retail edition's for a
    // receipt), with the letterhead as `option` says and, when chosen, the due-date average
    // of `rows` about `date` (with `noneAsZero` a document without rows prints 0 days and
    // "1300/00/00", otherwise both empty).
    void PrintVajhVoucher(int number, const TVajhPrintOption& option, const QList<TDueAveragingRow>& rows,
                          const QString& date, bool noneAsZero);

private:
    TVajhDialogs dialogs_;
};
