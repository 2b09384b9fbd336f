#pragma once
// TFBYearCheqe ("صدور برگه رسيد چکهاي افتتاحيه"): the cheques that exist when the books are
// opened, received cheques still on hand or paid cheques not yet cleared, each against the
// one counter-account of every opening item (dbo._OpeningCounterAccount). The form builds a
// temporary receipt or payment whose lines come from the cheque line dialog in its opening
// mode, changes them through the line editor, and issues them with a number below 0 into
// the opening voucher (Sabte_BYCheqe_Daryaftee;1, Sabte_BYCheqe_Pardakhti;1), then starts
// the next. The opening-voucher form opens it modally by its typed opening, the side as
// its argument:
//
//   std::unique_ptr<QWidget> f(CreateRegisteredForm("TFBYearCheqe", this, Type_BYCheqe::BYCheqe_DV));

#include "core/DocumentKinds.h"
#include "platform/db/Query.h"
#include "treasury/UVajhParent.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}
namespace ui {
class SolarDateEdit;
}

inline const QString kMsgBYCheqeNoCapital = QStringLiteral(
    "ابتدا بايد حساب سرمايه افتتاحيه شرکت را به برنامه معرفي نماييد\r براي اينکار ميتوانيد در فرم اصلي برنامه و از قسمت تنظيمات برنامه استفاده کنيد");
inline const QString kMsgBYCheqeFixedNew = QStringLiteral(
    "سند افتتاحيه شما صادر شده است . \r\nبراي ثبت چکهاي افتتاحيه بايد سند افتتاحيه در حالت غير قطعي قرار گيرد");
inline const QString kMsgBYCheqeFixedIssue = QStringLiteral(
    "سند افتتاحيه شما صادر شده است . \r\nبراي ايجاد چکهاي افتتاحيه بايد سند افتتاحيه در حالت غير قطعي قرار گيرد");
inline const QString kMsgBYCheqeNotNegative = QStringLiteral("شماره رسيد چکهاي افتتاحيه نمي توان بزرگتر از صفر باشد");
inline const QString kMsgBYCheqeNoHeadings = QStringLiteral("برخي از سرفصلهاي لازم براي صدور چک افتتاحيه تعريف نشده است");
inline const QString kMsgBYCheqeFinal = QStringLiteral(
    "سند افتتاحيه صادر شده است. براي ثبت چکهاب افتتاحيه بايد سند افتتاحيه يه حالت غير قطعي باز گردد");

class TFBYearCheqe : public QDialog, public TVajhLineParent {
    Q_OBJECT
public:
    TFBYearCheqe(QWidget* owner, Type_BYCheqe side);
    ~TFBYearCheqe() override;

    bool IsPaid() const { return side_ == Type_BYCheqe::BYCheqe_PV; }

    qint32 TmpVajhID = 0;
    QString SarmayehCodeTarafeBYearCheqe;
    db::Query MsHeader, MsDetail;

    ui::SolarDateEdit* EdTarikh;
    QLineEdit* cxTextEdit2;        // the number, the program's
    QLineEdit* cxTextEdit1;        // the description
    QLabel* L_Banner;
    QPushButton *B_New, *B_Delete, *B_Edit, *B_Ras;
    grid::GridView* cxGrid1;
    QLabel *L_Tot, *L_TmpId, *L_Items;
    QPushButton* B_Sodor;          // "صدور  Ctrl+S"
    QPushButton* B_Back;           // "بازگشت  Esc"

    // A new temporary document: the grid for the side, the number proposed, the header made.
    void StartOpeningDocument();
    // The number an opening receipt or payment proposes (dbo.ProposeOpeningVajhNumber).
    int ProposeOpeningNumber();
    // F2, F3, F4.
    void NewCheque();
    void DeleteCheque();
    void EditCheque();
    // Ctrl+S: the checks, then the issue procedure.
    bool Issue();
    void Refresh_Detail();
    void AssighHeadeTempToForm();

    // TVajhLineParent: the cheque dialog's opening-mode save; the form takes no cash lines.
    bool SaveNewVajhNaghd(const TCashLine&) override { return false; }
    bool SaveNewVajhModati(const TChequeLine& line) override;
    void RefreshVajhLines() override;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    bool openingVoucherFixed() const;
    void discard();
    Type_BYCheqe side_;
    bool shown_ = false;
};

void RegisterBYearCheqeScreen();
