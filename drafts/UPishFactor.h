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

class TFPishFactor : public TDocumentWindow {
    Q_OBJECT
public:
    TFPishFactor(QWidget* owner, const TPishFactorOpen& open);
    ~TFPishFactor() override;

    const TDraftKind& Kind() const { return *kind_; }

    // The state of the document: the temporary invoice, and its party (the window's Party).
    int TmpDraftID = 0;
    TDraftParty& CodeTarafHesabType = Party.kind;
    QString &GuyCodeTarafHesab = Party.code, &AccCodeTarafHesab = Party.account, &NameTarafHesab = Party.name;
    QString PCode_Tarafe_Hesab;
    int &GroupId = Party.group, &GuyRegion = Party.region;
    QString &TarafePishFactorAddr = Party.addr, &GuyMobile = Party.mobile, &GuyPrintTitle = Party.printTitle,
            &DescGuy = Party.reminder;

    db::Query &MsTmpDFactor = MsLines, &MsTmpHFactor = MsHeader;
    db::Query MsVisitor;

    // Widgets, by their names.
    ui::LookupBox* cxLookupAnbar;     // "انتخاب انبار (Ctrl+F2):"
    QLineEdit* Edit1;                 // "شماره فاکتور :"
    QLineEdit* cxTextEdit2;           // "شرح فاکتور :"
    ui::SolarDateEdit* EdTarikh;      // "تاريـــخ فاکتور :"
    QPushButton* dxButton6;           // the party
    QLabel *Label12, *Label19, *Label23, *Label27, *Label21, *L_SH_MANDE, *Tashkhis;
    QPushButton *B_Back, *B_IssuePrint, *B_Issue, *B_More;
    QMenu* PM_More;
    QAction* N_Statement;             // "مشاهده خلاصه صورتحساب طرف فاکتور"
    QWidget* cxHeader1;               // the line commands, sections 0 … 5
    QPushButton *B_Serials, *B_Expiry, *B_Models, *B_Edit, *B_Delete, *B_Search;
    QLineEdit* cxTextEdit1;           // the goods search box
    grid::GridView* cxGrid1;
    QTabWidget* Pages;
    QWidget *Tb_Visitor, *Tb_OU, *Tb_Desc, *Tb_Tax;
    ui::LookupBox* L_Visitor;
    QCheckBox* Chk_AllVisitor;
    QLineEdit *E_Additions, *E_Deductions;
    QPushButton *B_Additions, *B_Deductions;
    QPlainTextEdit* cxDesc;
    QCheckBox* Chk_Tax;               // "اعمال ماليات بر ارزش افزوده"
    QLabel *Label16, *Label4, *cxSumPrice, *cxTotTakhfif, *cxTotPrice, *CxTax;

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
    bool HasLines() const { return HasLine(); }

    // The line dialog; tests may replace it.
    std::function<std::optional<TSelectKalaLine>(const TSelectKalaOpen&)> LineDialog;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool OpenLineDialog(TLineDraft& d) override;
    void LinesChanged(double rowId) override { RefreshLines(rowId); }

private:
    void openGoods();
    void selectWarehouse(const QString& a);
    void focusSearch();
    void showDetailButtons();
    void clearParty();
    const TDraftKind* kind_;
};

// The goods lines of temporary invoice :TmpId as the draft windows show them.
QString DraftTmpLinesSql();

void RegisterPishFactorScreens();

// The party pieces of the draft and service invoice windows (ShowPartyBalance, ShowPartyFace,
// ShowPartyReminder, OpenPartyStatement, DraftHeaderEvent) are the document windows'
// (documents/UDocumentParty.h).
