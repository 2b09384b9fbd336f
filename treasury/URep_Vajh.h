#pragma once
// TFRep_Vajh ("گزارش وجوه دريافتي و پرداختي"): the lines of the issued receipts or
// payments (dbo.Rep_Vajh) by kind (cash, term cheques, returned and collected cheques,
// credit), date range on the due date or the document's date, counter-party and amount
// with its comparison; the focused line's cheque details under the grid; the print of
// group "Rep_Vajh", the four exports under the group's export switch and the saved grid
// layout. Received money offers no collected cheques, paid money no credit.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class CurrencyEdit;
class RadioGroup;
class SolarDateEdit;
}

inline const QString kMsgRvBadFrom = QStringLiteral("تاريخ شروع را درست وارد کنيد");
inline const QString kMsgRvBadTo = QStringLiteral("تاريخ نهايي را درست وارد کنيد");
inline const QString kMsgRvToBeforeFrom =
    QStringLiteral("تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد");

class TFRep_Vajh : public TQxForm {
    Q_OBJECT
public:
    explicit TFRep_Vajh(QWidget* owner = nullptr);

    ui::RadioGroup *RgType, *RgKind, *RgCompare, *RgDateType;
    ui::CurrencyEdit* EdPrice;
    QLabel *LParty, *LDesc;
    QPushButton *BParty, *BFindPrice, *BDates, *BPartyKey, *BClear;
    ui::SolarDateEdit *EdFrom, *EdTo;
    QPushButton *BCompute, *BBack;
    QToolButton* BPrint;
    grid::GridView* Grid;
    QWidget* PnlDetails;
    QLabel *LCity, *LBrName, *LBrCode, *LUserCode, *LJary, *LNote;
    db::Query MsList;
    QString GCode;

    // The arguments of dbo.Rep_Vajh as the screen sends them (NULL: the default).
    QVariantMap Arguments() const;
    // "محاسبه مقادیر   F5": the dates checked, then the report; false when refused.
    bool Compute();
    void ChooseParty();
    void ClearFilters();
    void Print();
    void Export(grid::ExportFormat f);

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void typeChanged();
    void kindChanged();
    void showDetails();
    QString dateOf(const ui::SolarDateEdit* e) const;
    bool shown_ = false;
    bool quiet_ = false;
};

void RegisterRep_VajhScreen();
