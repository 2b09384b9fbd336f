#pragma once
// Transport and distribution companies: the list TFTransportation, opened by the shipment
// dialog as a modal picker (a chosen company's name and mobile fill the driver's name and
// telephone), where companies are also created (New_Transportation), changed and deleted
// (by RowID) in the dialog TFTransportation_NE. The changing commands work only while the
// year takes changes, and need the shipment right (111201, which the server asks too).

#include "core/UListForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

extern const TOperation kNewTransportation;   // New_Transportation: the nine fields
extern const TOperation kEditTransportation;  // the row by RowID
extern const TOperation kDelTransportation;   // the row by RowID

class TFTransportation_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFTransportation_NE(QWidget* owner = nullptr);
    QLineEdit* E_Code;       // "کد ثبتی شرکت :"
    QLineEdit* E_Name;       // "نام شرکت  :"
    QLineEdit* E_Manager;    // "نام مدیریت :"
    QLineEdit* E_Mobile;     // "موبايل:" digits and '-'
    QLineEdit* E_Tel1;       // "تلفن 1:"
    QLineEdit* E_Tel2;       // "تلفن 2 :"
    ui::LookupBox* Cx_City;  // "شهر:" the tax system's cities with their provinces
    QPlainTextEdit* E_Addr;  // "آدرس:"
    QLineEdit* E_Web;        // ": WWW" (Enter confirms)
    db::Query MsCity;        // CityCode, CityName, OstanName

    bool Validate() override;
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
};

class TFTransportation : public TListForm {
    Q_OBJECT
public:
    explicit TFTransportation(QWidget* owner = nullptr);

    db::Query MsTrans;       // select * from Transportation
    QLabel* L_SearchCode;
    QLineEdit* E_SearchCode; // "جستجوي کد :"
    QPushButton* B_Select;   // "انتخاب  Ctrl+S"
    bool Chosen = false;     // closed by the choice: TC_Name and T_Mobile of the current row
    QString ChosenName, ChosenMobile;

    // "انتخاب  Ctrl+S" or a double click.
    void Choose();
    void PrintList() override;

protected:
    void FormShow() override;

private:
    TPatternBox* byName_;
    TPatternBox* byCode_;
};

// The picker as the shipment dialogs open it: true with the chosen company's name and
// mobile.
bool PickTransportation(QWidget* owner, QString& name, QString& mobile);

void RegisterTransportationScreens();
