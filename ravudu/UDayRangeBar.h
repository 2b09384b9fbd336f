#pragma once
// The bar over the shift lists' grids (the shifts, the cashiers' money movements): the
// display kinds beside a range of days. Enter in the first day moves to the last, Enter in
// the last applies the range after checking both days ("بازه تاريخي را درست وارد نمائيد"
// and the focus back on the first day otherwise); Drop removes it. `changed` reads the list
// again; Bind gives a query the range's parameters :Dated, :AzDate and :TaDate and the kind
// :Kind.
//
//   Bar = new TDayRangeBar(*this, {"همه", "…"}, 0, [this] { readList(); });
//   Bar->Bind(MsList);

#include <QObject>
#include <QStringList>
#include <functional>

class TListForm;
class QHBoxLayout;
namespace db {
class Query;
}
namespace ui {
class RadioGroup;
class SolarDateEdit;
}

class TDayRangeBar : public QObject {
    Q_OBJECT
public:
    TDayRangeBar(TListForm& list, const QStringList& kinds, int kind, std::function<void()> changed);
    ui::RadioGroup* Kinds;
    ui::SolarDateEdit* AzDate;   // "E_AzDate"
    ui::SolarDateEdit* TaDate;   // "E_TaDate"
    QHBoxLayout* Row;            // the bar's row, for buttons of the list's own
    bool Apply();
    void Drop();
    bool Dated() const { return dated_; }
    void Bind(db::Query& q) const;
    // Both days when they are empty.
    void Propose(const QString& az, const QString& ta);

private:
    std::function<void()> changed_;
    bool dated_ = false;
};
