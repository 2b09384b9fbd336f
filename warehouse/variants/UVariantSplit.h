#pragma once
// The frame the model and colour choices share: what the line (or model row) asks for and
// what is chosen so far, a search by name and by code over the available list, the
// available list and the chosen list with its bar ("F4 = …", "F3 = …"), the create and
// assign buttons and the confirm button. The keys: Enter or a double click on the
// available list chooses, Enter on the chosen list goes to the confirm button, F4 and F3 on
// the chosen list (or a click on the bar's sections) change and remove, Ctrl+S and Esc
// confirm; in the name box Enter or Left goes to the available list and Down to the code
// box, in the code box Enter, Left or Down to the available list.

#include "platform/db/Quantity.h"

#include "warehouse/variants/UPickerDialog.h"
#include "platform/widgets/Forward.h"

namespace db {
class Query;
}

class TVariantSplitDialog : public TPickerDialog {
    Q_OBJECT
public:
    QLineEdit* LAnbarName;        // "نام انبار :"
    QLineEdit* LKalaName;         // "نام کالا :"
    QLineEdit* EdACode;           // "کد انبار :"
    QLineEdit* EdKCode;           // "کد کالا :"
    ui::CurrencyEdit* EdRequest;  // "تعداد مورد درخواست :"
    QLineEdit* EdSelected;        // "تعداد انتخاب شده : "
    QLineEdit* EdSearchName;
    QLineEdit* EdSearchCode;
    grid::GridView* G_Available;
    grid::GridView* G_Chosen;
    QLabel* HeaderEdit;           // "F4 = اصلاح تعداد انتخابي"
    QLabel* HeaderDelete;
    QPushButton* BtnNew;
    QPushButton* BtnAssign;
    QPushButton* BtnOk;

    // The line's (or model row's) quantity, as the opener gives it.
    void SetRequest(Quantity q);
    Quantity Request() const { return request_; }
    // The sum of the chosen rows, as last read.
    Quantity Selected() const { return selected_; }

    // Reads the lists and the sum again, keeping the current rows.
    virtual void RefreshLists() = 0;
    virtual void ChooseAvailable() = 0;
    virtual void EditChosen() = 0;
    virtual void DeleteChosen() = 0;
    // The confirm button, Ctrl+S: closes when the chosen rows make the request, else asks.
    void Confirm();
    // Esc and the window's close confirm.
    void reject() override { Confirm(); }

protected:
    struct Texts {
        QString availableTitle, chosenTitle, searchTitle, searchName, searchCode, deleteSection, newButton,
            assignButton, okButton;
        QString nameField, codeField;   // the available list's fields the two boxes search
        QString askLeave;               // the question when the chosen rows are not the request
    };
    explicit TVariantSplitDialog(QWidget* owner, const Texts& texts);
    // The form of the shown values (a dialog adds its own rows).
    QFormLayout* InfoLeft() const { return infoLeft_; }
    QFormLayout* InfoRight() const { return infoRight_; }
    // Where a dialog puts what it shows under the chosen list (the colours of a model).
    QVBoxLayout* ChosenColumn() const { return chosenColumn_; }
    void SetSelected(Quantity q);
    // Confirming with the chosen rows short of the request shows this text and stays,
    // instead of asking whether to leave.
    void SetLeaveRefused(const QString& text) { leaveRefused_ = text; }
    void ClearSearch();
    // The grid under the chosen list that F3 and F4 serve as well (the colour level).
    void AddChosenLevel(grid::GridView* g);
    // Focus after a choice or the end of a create or assign command.
    void FocusNameBox();
    void FocusCodeBox();
    // After a choice: the search cleared, the name box focused, and closing when complete.
    void AfterChoice();
    // After the create command (made: the new code, 0 for none): the lists read again at
    // the new row of the available list.
    void AfterCreate(db::Query& available, QStringView codeField, int made);

private:
    Texts texts_;
    QString leaveRefused_;
    Quantity request_, selected_;
    QFormLayout* infoLeft_;
    QFormLayout* infoRight_;
    QVBoxLayout* chosenColumn_;
};
