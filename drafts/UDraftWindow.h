#pragma once
// TDraftWindow: what the two draft windows share on the document window, the entry window
// of a new proforma, order or inquiry (TFPishFactor) and the viewer and correction of a
// stored one (TFEditDraft): their kind (TDraftKind), the header's warehouse, number and note
// boxes, the party's labels, the search row with the line commands, the lines grid, the
// pages of the additions and deductions and of the tax, the footer, the line dialog on the
// kind's side, the additions' picker, the tax switch and the store's form. Each window
// places them in its own layout and gives its own words.

#include "documents/UDocumentWindow.h"
#include "drafts/UDraftStore.h"
#include "invoices/USelectKala.h"

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
struct TDraftKind;
struct TDraftOuList;
namespace grid {
class GridView;
}

class TDraftWindow : public TDocumentWindow {
    Q_OBJECT
public:
    const TDraftKind& Kind() const { return *kind_; }
    bool HasLines() const { return HasLine(); }

    db::Query MsVisitor;

    ui::LookupBox* cxLookupAnbar = nullptr;   // the warehouse of the next line
    QLineEdit* Edit1 = nullptr;               // the number
    QLineEdit* cxTextEdit2 = nullptr;         // the note
    QLabel *Label12 = nullptr, *Label19 = nullptr, *Label23 = nullptr, *Label27 = nullptr, *Label21 = nullptr;
    QPushButton *B_Back = nullptr, *B_More = nullptr;
    QMenu* PM_More = nullptr;
    QWidget* cxHeader1 = nullptr;             // the line commands
    QPushButton *B_Serials = nullptr, *B_Expiry = nullptr, *B_Models = nullptr, *B_Edit = nullptr, *B_Delete = nullptr,
                *B_Search = nullptr;
    QLineEdit* cxTextEdit1 = nullptr;         // the goods search box
    grid::GridView* cxGrid1 = nullptr;
    QTabWidget* Pages = nullptr;
    QWidget *Tb_Visitor = nullptr, *Tb_OU = nullptr, *Tb_Tax = nullptr;
    ui::LookupBox* L_Visitor = nullptr;
    QLineEdit *E_Additions = nullptr, *E_Deductions = nullptr;
    QPushButton *B_Additions = nullptr, *B_Deductions = nullptr;
    QCheckBox* Chk_Tax = nullptr;
    QLabel *Label16 = nullptr, *Label4 = nullptr, *cxSumPrice = nullptr, *cxTotTakhfif = nullptr, *cxTotPrice = nullptr,
           *CxTax = nullptr;

    // The line dialog; tests may replace it.
    std::function<std::optional<TSelectKalaLine>(const TSelectKalaOpen&)> LineDialog;

protected:
    // The window of the draft kind (the stand-in kind when none), its lines from `goods`.
    TDraftWindow(QWidget* owner, const QString& who, const TDraftKind* kind, db::Query* goods);

    // The window's column: its top row with the header frame "P_Header" on its leading side
    // (MakeHeaderBoxes made in it), the rest added by the window; the header's grid.
    QGridLayout* StartDraftHeader(bool creditAmount);
    QVBoxLayout* DraftRoot() const { return root_; }
    QHBoxLayout* DraftTop() const { return top_; }
    // The header's boxes in `head`: the warehouse (clearable), the number, the note; the
    // party's labels (the name at least 220 wide, its double click the window's; the credit
    // as an amount when `creditAmount`).
    void MakeHeaderBoxes(QWidget* head, bool creditAmount);
    // The further commands' button B_More with its menu PM_More and the menu's first item.
    QAction* MakeMore(const QString& text, const QString& item, const char* itemName);
    // The search row: "جستجوي کالا :", the search box, the line commands.
    QHBoxLayout* SearchRow(QList<TSection> sections);
    // The lines grid "cxGrid1" over the draft's lines, with the price's caption, the goods
    // code (hidden) and the details' column when asked, the tax columns shown or not.
    void MakeDraftGrid(const QString& priceCaption, bool codeAndDetails, bool taxShown);
    // The pages' additions and deductions ("+" opens each) and tax (its switch and total).
    void AddAdditionsPage(const QString& additions, const QString& deductions);
    void AddTaxPage(const QString& title, const QString& box, const QString& caption, int minWidth);
    // The footer: the items, the series, the gross, discount and payable totals; the totals
    // of the temporary header shown.
    QHBoxLayout* Footer(const QString& items, const QString& series, const QString& gross);

    // The line dialog of the kind over the window's goods list (DraftLineDialog).
    bool DraftDialog(TLineDraft& d, const QString& partyCode, const QString& partyAccount, const QString& partyName,
                     int groupId, bool profit);
    // The models, batches or serials of the current line of the temporary document (0
    // serials, 1 batches, 2 models).
    void ShowTmpDetail(int section);
    // The additions or deductions picker of the kind's list on the temporary document.
    void OpenOu(bool additions);
    // The tax switch: every line's tax anew (ApplyDraftTax), the lines read again.
    void SwitchTax(bool on);
    // The store's form of the temporary document, its date and party as given.
    TDraftStoreForm StoreForm(QWidget* date, const QString& partyAccount, const QString& partyName, const QString& partyTel,
                              const QString& partyAddr, const QString& longDescription);

    const TDraftKind* kind_;
    db::Query* goods_;

private:
    QVBoxLayout* root_ = nullptr;
    QHBoxLayout* top_ = nullptr;
};
