#pragma once
// TFPishFactor ("FPishFactor"): the entry window of a new sales proforma, purchase proforma,
// sales order or purchase inquiry, an MDI child of the main window, one at a time. The
// opening (TPishFactorOpen, registered for New_PishFactorForosh, New_PishFactorKharid,
// New_SefaresheForosh, New_EstelameKharid) gives the kind; the kind's captions, sides,
// lists and rights are TDraftKind's (drafts/UDraftKind.h).
//
// The window owns one temporary invoice (New_TmpHFactor) at a time, started when it opens
// and after every successful store: the date today, the number the server proposes
// (dbo.NextDraftNumber), an empty header and party; the one visible warehouse, or
// Def_A_Code, chosen. The party (Ctrl+F3, at once when shown) through the counter-party
// picker on the kind's list and heading, its balance from usp_Guy_ReView. Lines through the
// goods-line entry (F2, a letter, Enter on a code or "code#qty"), the line dialog on the
// kind's side; F4 changes, F3 deletes after the question, F7/F8/Ctrl+F7 show the models,
// batches and serials, a double click or the keypad's + the goods' stock in all warehouses.
// The tax box sets every line's tax to 0, then, ticked, the tax of the goods with tax
// (UpdateTmpFactorTax, truncated to the rial, as the line dialog and the invoice do).
// Additions and deductions through TFSearchOu on the kind's lists.
//
// Ctrl+S stores, Ctrl+P stores and prints (drafts/UDraftStore.h); Esc closes: with lines the
// question (Yes deletes the temporary invoice, No keeps the window and stops a lock in
// progress), during the automatic lock at once, the temporary invoice kept and released for
// the unfinished documents. The window is a document window (documents/UDocumentWindow.h):
// its kind, keys, Enter steps, totals, goods-line entry, party and temporary document are
// declared to the base.

#include "core/DocumentKinds.h"
#include "documents/UDocumentParty.h"
#include "documents/UDocumentWindow.h"
#include "drafts/UDraftWindow.h"
#include "invoices/USelectKala.h"
#include "platform/db/Query.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TGoodsLineEntry;
struct TDraftKind;
struct TLineDraft;
struct TPartyStatus;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class SolarDateEdit;
}

struct TPishFactorOpen {
    Type_Draft Selected_DraftKind = Type_Draft::SDK_NONE;
};

// The counter-party kind of the window.
using TDraftParty = TPartyKind;

inline const QString& kMsgPishBadDate = kMsgDocumentDateNotRight;
inline const QString kMsgPishCloseTail = QStringLiteral(
    "شما دخيره نشده است و با خروج از اين قسمت داده هاي شما حذف مي گردند!\r\nآيا مايل به خروج از اين قسمت بدون دخيره اطلاعات مي "
    "باشيد؟");
inline const QString kMsgPishAskDelete = QStringLiteral("آيا مطمئن به حذف اين کالا از فاکتور هستيد؟");
inline const QString kMsgPishNoPartyFirst = QStringLiteral("لطفا\" ابتدا طرف حساب فاکتور را انتخاب نماييد");
inline const QString& kMsgPishNoSuitableParty = kMsgPartyNoneSuitable;
inline const QString& kMsgPishBadGuy = kMsgPartyBadCode;
inline const QString kMsgPishStatementNoParty = QStringLiteral("لطفا\" طرف حساب فاکتور را انتخاب نماييد");
inline const QString kMsgPishAllVisitors = QStringLiteral("نمايش همه بازاريابان تعريف شده");

class TFPishFactor : public TDraftWindow {
    Q_OBJECT
public:
    TFPishFactor(QWidget* owner, const TPishFactorOpen& open);
    ~TFPishFactor() override;

    // The state of the document: the temporary invoice, and its party (the window's Party).
    int TmpDraftID = 0;
    TDraftParty& CodeTarafHesabType = Party.kind;
    QString &GuyCodeTarafHesab = Party.code, &AccCodeTarafHesab = Party.account, &NameTarafHesab = Party.name;
    QString PCode_Tarafe_Hesab;
    int &GroupId = Party.group, &GuyRegion = Party.region;
    QString &TarafePishFactorAddr = Party.addr, &GuyMobile = Party.mobile, &GuyPrintTitle = Party.printTitle,
            &DescGuy = Party.reminder;

    db::Query &MsTmpDFactor = MsLines, &MsTmpHFactor = MsHeader;

    // Widgets, by their names (the draft windows' own in TDraftWindow).
    ui::SolarDateEdit* EdTarikh;      // "تاريـــخ فاکتور :"
    QPushButton* dxButton6;           // the party
    QLabel *L_SH_MANDE, *Tashkhis;
    QPushButton *B_IssuePrint, *B_Issue;
    QAction* N_Statement;             // "مشاهده خلاصه صورتحساب طرف فاکتور"
    QWidget* Tb_Desc;
    QCheckBox* Chk_AllVisitor;
    QPlainTextEdit* cxDesc;

    // The commands.
    void NewDocument();
    void ChooseParty();               // Ctrl+F3
    void ShowStatement();             // the popup entry
    void EditLine();                  // F4
    void DeleteLine();                // F3
    void ShowLineDetail(int section); // 0 serials, 1 batches, 2 models
    void ShowStockInAllWarehouses();  // double click, keypad +
    void OpenAdditions(bool additions);
    void ApplyTax(bool on);
    void Store(bool print);           // Ctrl+S, Ctrl+P
    void RefreshLines(double rowId = 0);
    void LoadVisitors();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool OpenLineDialog(TLineDraft& d) override;
    void LinesChanged(double rowId) override { RefreshLines(rowId); }

private:
    void focusSearch();
    void showDetailButtons();
    void clearParty();
};

// The goods lines of temporary invoice :TmpId as the draft windows show them.
QString DraftTmpLinesSql();

void RegisterPishFactorScreens();

// The party pieces of the draft and service invoice windows (ShowPartyBalance, ShowPartyFace,
// ShowPartyReminder, OpenPartyStatement, DraftHeaderEvent) are the document windows'
// (documents/UDocumentParty.h).
