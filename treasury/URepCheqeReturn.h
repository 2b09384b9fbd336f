#pragma once
// TFRepCheqeReturn ("ليست چک هاي برگشتي"): the received cheques that came back unpaid
// (dbo.Rep_ReturnCheqe in its register mode) by payer and due dates, narrowed on the client
// by number, back number and amount; whether each was collected since and where its paper
// is; the print of group "CheqeReturn" and the four exports under the group's switch.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class CurrencyEdit;
class SolarDateEdit;
}

class TFRepCheqeReturn : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepCheqeReturn(QWidget* owner = nullptr);

    ui::SolarDateEdit *EdFrom, *EdTo;
    QLabel* LPayer;
    QPushButton* BPayer;
    QLineEdit *EdNo, *EdBack;
    ui::CurrencyEdit* EdPrice;
    QPushButton *BFilter, *BDates, *BPartyKey, *BClear, *BRemoveFilter, *BCompute, *BBack;
    QToolButton* BPrint;
    grid::GridView* Grid;
    db::Query MsList;
    QString PayerCode;

    // "محاسبه مقادیر  F5": the returned cheques of the payer and dates, narrowed by the
    // number, back number and amount boxes.
    void Compute();
    void ChoosePayer();
    // "مشاهده تمام موارد - حذف محدوده ها": every filter cleared, the dates "0000/00/00".
    void ClearFilters();
    // The remove-filter button: the filters cleared, the dates "1300/00/00", computed.
    void RemoveFilter();
    void Print();
    void Export(grid::ExportFormat f);

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool shown_ = false;
};

void RegisterRepCheqeReturnScreen();
