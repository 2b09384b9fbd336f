#pragma once
// TFvajhOdati ("عودت کردن چک"): the picker of one cheque to give back, over the give-back
// list its parent prepared (treasury/UExistingCheques.h: a receipt's paid cheques not yet
// cleared of the counter-party, a payment's received cheques on hand it paid us). It stores
// nothing: on OK the list's current row is the chosen cheque and the parent stores its line
// (StoreGiveBackCheque). Enter in the search box finds a cheque by its exact number; the
// button "عودت چک", a double click or Enter in the grid chooses the current row; Esc
// cancels.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class DataSet;
}
namespace grid {
class GridView;
}

inline const QString kMsgGiveBackNotFound = QStringLiteral("چکي با شماره مورد نظر يافت نشد");
inline const QString kMsgGiveBackEmpty = QStringLiteral("هيچ چکي براي انتخاب وجود ندارد");
// The list's titles: a receipt takes back cheques paid to the party, a payment gives back
// cheques received from it (the edit form's receipt title as its own).
inline const QString kGiveBackTitleReceipt = QStringLiteral("ليست چکهاي پرداختني به :");
inline const QString kGiveBackTitleReceiptEdit = QStringLiteral("ليست چکهاي پرداداختي به :");
inline const QString kGiveBackTitlePayment = QStringLiteral("ليست چکهاي دريافتي از :");

class TFvajhOdati : public QDialog {
    Q_OBJECT
public:
    // The list (DsExistsOdati's data set), its title and the counter-party's name.
    TFvajhOdati(QWidget* owner, db::DataSet* list, const QString& title, const QString& party);

    QLabel *L_Title, *L_Party;
    QLineEdit* EdSearch;          // "جستجو بر حسب شماره چک :"
    grid::GridView* cxGrid1;
    QPushButton *B_Odat, *B_Return;

    // Enter in the search box: the cheque of that exact number becomes current.
    void Search();
    // The button, a double click or Enter in the grid.
    void Choose();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    db::DataSet* list_;
};

// The search box of a cheque picker: Enter runs `search`, Down goes to the list; true when
// the key was taken.
bool ChequeSearchBoxKey(QObject* o, QEvent* e, QLineEdit* box, QWidget* grid, const std::function<void()>& search);

// Shows the picker over the list; true when a cheque was chosen (the list's current row).
bool ChooseGiveBackCheque(QWidget* owner, db::DataSet& list, const QString& title, const QString& party);
