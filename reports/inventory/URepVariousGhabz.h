#pragma once
// The dispatch notes or the receipts by goods group and section: TFRepVariousGhabz (window
// "FRepVariousGhabz"), one window for both kinds, opened by the actions RepVariousHavale and
// RepVariousResid with the kind (TVariousGhabzOpen); while it is open either action only
// brings it forward, whatever its kind. The receipt and dispatch report's window
// (TFRepGhabz) without its goods picker and scopes, with a filter panel: group, section of
// the group, producer, the four goods properties (shown by the business kind with the
// kind's property names, TFDM0::SetAppKitt), the supplier radio (enabled only for business kind 8) and the
// supplier list. Its layout is kept as "cxGrid1_KH" / "cxGrid1_KR"; it prints
// "Rep_VHavaleh" / "Rep_VResid" (query "Ghabz": the criteria, the supplier and the view kind;
// variables GCode, ICode, MCode, Number; texts Prop1 … Prop4) and has no chart.

#include "reports/inventory/URepGhabz.h"
#include "shell/UMainModes.h"

class QLabel;
class QWidget;
namespace ui {
class LookupBox;
}

struct TVariousGhabzOpen {
    TKindGhabz KindGhabz = TKindGhabz::KH;
};

class TFRepVariousGhabz : public TFRepGhabz {
    Q_OBJECT
public:
    TFRepVariousGhabz(QWidget* owner, const TVariousGhabzOpen& open);

    const TKindGhabz KindGhabz;
    QWidget* PanelFilter;
    ui::LookupBox* CxGroup;       // "گروه" (GI_Lvl 1)
    ui::LookupBox* CxItem;        // "بخش" of the group (GI_Lvl 2)
    ui::LookupBox* CxSazandeh;    // "سازنده"
    QWidget* PanelProp;           // the four properties, by the business kind
    QLabel* LProp[4];
    ui::LookupBox* CxProp[4];
    ui::RadioGroup* RgProvider;   // " تامین کننده ": "داخلی", "خارجی"
    ui::LookupBox* CxBoExh;       // the suppliers (BoExhibitors)
    db::Query MsGroup, MsItem, MsMaker, MsBoExh;
    db::Query MsProp[4];          // the property lists (Kala_Prop1 … Kala_Prop4)

    int ShownProps() const;       // how many property boxes the business kind shows
    bool Chk_Condition();         // the run's checks
    void Calc_BYear() override;
    void Print() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void groupChosen();
    QWidget* nextAfterFilters() const;
};

void RegisterVariousGhabzScreens();

inline const QString kMsgVariousGhabzNoSupplier = QStringLiteral("تامین کننده را انتخاب نمایید");
