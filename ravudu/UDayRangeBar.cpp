/*
 * Puts a row with the list's display kinds and two day boxes at the top of a list page, and hands
 * the choice to the list's query. Apply and Drop switch the dated_ flag and then call changed_,
 * whose reader is expected to come back through Bind for the parameters, so the flag has to be set
 * before the call.
 */
#include "ravudu/UDayRangeBar.h"

#include "core/UListForm.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/Query.h"
#include "platform/widgets/Boxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

TDayRangeBar::TDayRangeBar(TListForm& list, const QStringList& kinds, int kind, std::function<void()> changed)
    : QObject(&list), changed_(std::move(changed))
{
    QWidget* page = list.Tb_List;
    Row = new QHBoxLayout;
    Kinds = ui::Named(new ui::RadioGroup({}, kinds, page), "Rg_Kind");
    Kinds->SetItems(kinds, int(kinds.size()));
    Kinds->SetItemIndex(kind);
    AzDate = ui::Named(new ui::SolarDateEdit(page), "E_AzDate");
    TaDate = ui::Named(new ui::SolarDateEdit(page), "E_TaDate");
    Row->addWidget(Kinds, 1);
    Row->addWidget(new QLabel(QStringLiteral("از تاريخ :"), page));
    Row->addWidget(AzDate);
    Row->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), page));
    Row->addWidget(TaDate);
    if (auto* l = qobject_cast<QVBoxLayout*>(page->layout()))
        l->insertLayout(0, Row);
    ui::ChainDateRange(AzDate, TaDate, [this] { Apply(); });
    // Connected after SetItemIndex, so the starting kind does not call changed_ while the owner's
    // pointer to this bar is still unassigned.
    connect(Kinds, &ui::RadioGroup::Changed, this, [this] { changed_(); });
}

bool TDayRangeBar::Apply()
{
    if (!AzDate->IsValid() || !TaDate->IsValid()) {
        ShowMsg(QStringLiteral("بازه تاريخي را درست وارد نمائيد"));
        AzDate->setFocus();
        return false;
    }
    dated_ = true;
    changed_();
    return true;
}

void TDayRangeBar::Drop()
{
    dated_ = false;
    changed_();
}

void TDayRangeBar::Bind(db::Query& q) const
{
    q.ParamByName(u"Dated").SetAsBoolean(dated_);
    // With no range applied both dates still get a valid value, and :Dated false tells the query
    // that they don't count.
    q.ParamByName(u"AzDate").SetAsDate(dated_ ? FarsiStrToDate(AzDate->Date()) : QDate(2000, 1, 1));
    q.ParamByName(u"TaDate").SetAsDate(dated_ ? FarsiStrToDate(TaDate->Date()) : QDate(2000, 1, 1));
    // An index of -1, no kind chosen, goes as 0, the first kind.
    q.ParamByName(u"Kind").SetAsInteger(std::max(0, Kinds->ItemIndex()));
}

void TDayRangeBar::Propose(const QString& az, const QString& ta)
{
    if (AzDate->IsEmpty())
        AzDate->SetDate(az);
    if (TaDate->IsEmpty())
        TaDate->SetDate(ta);
}
