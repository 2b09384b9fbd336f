#pragma once
// The service item pickers of a service invoice: the search dialog TFSearchKalaS over the
// query its caller attaches (FDM1->MsKalaSExists or MsKalaSExistsForEdit, made ready for the
// invoice's kind by PrepareServiceItems) with its filter, name, code and group boxes and the
// new-item button; and the line dialog TFSelectKalaS (quantity, price, discount, the
// description with its completion from the kind's defined values, the remark). Neither
// writes to an invoice: the caller reads the chosen row and the line's values back.
//
//   PrepareServiceItems(FDM1->MsKalaSExists, kind);
//   TFSearchKalaS s(this);
//   s.DsKalaS = &FDM1->MsKalaSExists;
//   if (s.ShowModal() == QDialog::Accepted) { TFSelectKalaS line(kind, this); ... }

#include "platform/db/Currency.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
struct TServiceKind;
namespace db {
class Query;
}
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class LookupBox;
}

// The item query ready for the invoice's kind: closed, its local filter, group and filter
// conditions off, the kind set of the kind, opened (a database error is the caller's).
void PrepareServiceItems(db::Query& q, const TServiceKind& kind);

class TFSearchKalaS : public QDialog {
    Q_OBJECT
public:
    explicit TFSearchKalaS(QWidget* owner = nullptr);
    ~TFSearchKalaS() override;

    quint8 FS_Kind = 0;            // 1 purchase, 0 sale (kept for the caller)
    db::Query* DsKalaS = nullptr;  // the caller's open query

    QLineEdit* Ed_Filter;
    QLineEdit* E_Name;
    QLineEdit* E_Code;
    ui::LookupBox* Cx_Group;
    grid::GridView* Grid;
    QPushButton* B_Select;
    QPushButton* B_Cancel;
    QToolButton* B_New;

    // Attaches DsKalaS to the grid and shows the dialog modally.
    int ShowModal();
    // Closes with OK on a current row, else tells there is none and cancels.
    void Select();
    // A new service item through the item dialog (right 220201); the list read again.
    void NewItem();
    // Reopens the list restricted to the chosen group (none: all groups).
    void GroupChosen();
    // The letter typed in the invoice's search box, by KindOfSearchKala: "N" into the name
    // box with the list on the first item whose name begins with it, "F" into the filter
    // box, the caret after it in either; any other kind opens the dialog plain.
    void Prefill(const QString& typed);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void reopen();
    void applyFilter();
    db::Query* groups_;
    QLineEdit* prefilled_ = nullptr;
};

class TFSelectKalaS : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectKalaS(const TServiceKind& kind, QWidget* owner = nullptr);

    quint32 TmpFactorSId = 0;
    double RecordSId = 0;
    bool edFromCode = false;

    QLabel* Ks_Code;
    QLabel* Ks_Name;
    QLabel* Ks_Unit;
    ui::CurrencyEdit* Ks_PrKh;
    ui::CurrencyEdit* Ks_PrFo;
    QLineEdit* Ks_Note;
    QToolButton* B_Note;
    QLineEdit* Ks_Qty;
    QLineEdit* Ks_Price;
    QLineEdit* Ks_Takhfif;
    QLineEdit* T_MABLAGH_KOL;
    QPlainTextEdit* Ks_Desc;
    QPushButton* B_Ok;
    QPushButton* B_Cancel;

    // The item's code, name, unit and list prices from the search query's current row; for
    // a new line its description (the item's, else its name) and the kind's default price.
    void FillFromItem(const db::Query& items, bool newLine);
    // What the caller writes: the quantity (exact), the price, the discount, the trimmed texts.
    Currency Quantity() const;
    Currency Price() const;
    Currency Discount() const;
    // Quantity × price truncated to a whole amount, minus the discount.
    Currency LineAmount() const;
    QString Note() const;
    QString Remark() const;

    // The checks of accepting, in order; closes with OK when they pass.
    void Accept();
    // Insert in the description: the picker, or the description of the typed number.
    void NoteInsert();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void noteChanged();
    void recompute();
    const TServiceKind& kind_;
    bool englishKeys_ = false;   // the remark's Ctrl switched to the English layout
};
