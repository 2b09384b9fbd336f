#pragma once
// The frame the expiry-batch and serial choices share: what the line asks for and what its
// rows hold, a page control (the create page and the choose page, which a dialog adds),
// the line's rows with their bar ("F4 = اصلاح آيتم انتخابي", "F3 = حذف آيتم کالا") and the
// confirm button. Enter on the rows goes to the confirm button, F4 and F3 (or a click on
// the bar's sections) change and remove, Esc confirms; when the dialog closes the Persian
// layout and the program's formats are set again (SetFarsiKeyboard). The rows are the
// sub-row store's (USubRowStore.h) of the line the fields name: a temporary document's
// line, or a stock-taking tag's line for the count dialogs (Owner).

#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"
#include "warehouse/variants/UPickerDialog.h"
#include "warehouse/variants/USubRowStore.h"

#include <functional>

namespace db {
class DataSet;
}

class TLineRowsDialog : public TPickerDialog {
    Q_OBJECT
public:
    // The line: the temporary document (or the tag) and the line's row id (0 for a line
    // being entered), its warehouse and goods item.
    int TmpFactorId = 0;
    qint64 TmpDetailRowID = 0;
    QString Selected_ACode, Selected_KCode;
    // The row being edited (set by the dialog on F4).
    qint64 AutoId_Selected_Date = 0;

    QLineEdit* LAnbarName;
    QLineEdit* LKalaName;
    ui::CurrencyEdit* EdRequest;    // "تعداد مورد درخواست :"
    QLineEdit* EdEntered;           // "تـــعداد وارد شده : "
    QStackedWidget* PageControl;
    grid::GridView* G_Chosen;       // the line's rows
    QLabel* HeaderEdit;             // "F4 = اصلاح آيتم انتخابي"
    QLabel* HeaderDelete;           // "F3 = حذف آيتم کالا"
    QPushButton* BtnOk;

    // The page the dialog opens on (the choose page unless the opener says).
    virtual void ShowCreatePage();
    virtual void ShowChoosePage();
    bool OnCreatePage() const;

    // The line's quantity, as the opener gives it.
    void SetRequest(Quantity q);
    Quantity Request() const { return request_; }

    virtual void Confirm() = 0;
    virtual void EditChosen() = 0;
    virtual void DeleteChosen() = 0;
    void reject() override { Confirm(); }
    void done(int r) override;

    // Whose line it is (a count dialog's: the tag's), and the texts of its writes.
    variants::TSubRowOwner Owner = variants::TSubRowOwner::TmpLine;
    variants::TSubRowWording Wording;
    // The line's sub-row store.
    variants::TSubRowStore SubRows() const;

protected:
    struct Texts {
        QString anbarLabel, kalaLabel, chosenTitle, okButton;
    };
    TLineRowsDialog(QWidget* owner, const Texts& texts);
    // The two pages into the page control; the choose page shows.
    void SetPages(QWidget* create, QWidget* choose);
    // The grid of the line's rows, made by the dialog over its query, in its place.
    void SetChosenGrid(grid::GridView* g);
    QLabel* EnteredLabel() const { return enteredLabel_; }
    // F3: the current row of rows (its key field idField) removed after the question ask,
    // unless canChange refuses (after its message). True when it was removed.
    bool RemoveCurrentRow(db::DataSet& rows, variants::TSubRowKind kind, const QString& idField, const QString& ask,
                          const std::function<bool()>& canChange);

private:
    QVBoxLayout* chosenPlace_;
    QWidget* createPage_ = nullptr;
    QWidget* choosePage_ = nullptr;
    QLabel* enteredLabel_;
    Quantity request_;
};
