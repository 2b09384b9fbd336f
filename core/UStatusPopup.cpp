/*
 * Turns a phone book search into an SQL condition with bound values, and passes requests for the
 * status popup to callbacks held in one shared peer. Condition and Bind walk the same fields in
 * the same order, so the filter must not change between the two calls. Each request tests its own
 * callback first and reports false or nullopt while that one is empty.
 */
#include "core/UStatusPopup.h"

#include "platform/db/Query.h"
#include "platform/system/Clock.h"

namespace {

const char* columnName(TPhoneBookFilter::Column c)
{
    switch (c) {
    case TPhoneBookFilter::Column::Name: return "Name";
    case TPhoneBookFilter::Column::Mail: return "Mail";
    case TPhoneBookFilter::Column::Tel_1: return "Tel_1";
    case TPhoneBookFilter::Column::Tel_2: return "Tel_2";
    case TPhoneBookFilter::Column::Site: return "Site";
    }
    return "Name";
}

// The birthday window's first and last 'MM-DD' texts.
std::pair<QString, QString> birthdayWindow(const TPhoneBookFilter& f)
{
    const QDate from = f.today.isValid() ? f.today : sys::Clock::Today();
    return {from.toString(QStringLiteral("MM-dd")), from.addDays(f.birthdayDays).toString(QStringLiteral("MM-dd"))};
}

} // namespace

QString TPhoneBookFilter::Condition(const QString& alias) const
{
    // Texts take parameter numbers in list order and the birthday bounds take the next two: two
    // texts with a birthday window use :PB0 to :PB3.
    QStringList parts;
    int n = 0;
    // strpos takes % and _ in a typed text literally, which LIKE would not; coalesce makes a null
    // column an empty text.
    for (const Contains& c : contains)
        parts << QStringLiteral("strpos(lower(coalesce(%1.%2, '')), lower(:PB%3)) > 0")
                     .arg(alias, QLatin1String(columnName(c.column)))
                     .arg(n++);
    if (birthdayDays > 0) {
        // Month and day as text; a window that runs into January is two ranges.
        const QString md = QStringLiteral("to_char(%1.BierthDate, 'MM-DD')").arg(alias);
        const auto [first, last] = birthdayWindow(*this);
        const QString a = QStringLiteral(":PB%1").arg(n), b = QStringLiteral(":PB%1").arg(n + 1);
        // From 28 December with 7 days the bounds are '12-28' and '01-04'. The first is then the
        // greater, so a day matches on either side of the new year.
        parts << (first <= last ? QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(md, a, b)
                                : QStringLiteral("(%1 >= %2 OR %1 <= %3)").arg(md, a, b));
    }
    return parts.isEmpty() ? QStringLiteral("true") : parts.join(QStringLiteral(" AND "));
}

void TPhoneBookFilter::Bind(db::Query& q) const
{
    int n = 0;
    for (const Contains& c : contains)
        q.ParamByName(QStringLiteral("PB%1").arg(n++)).SetValue(c.text);
    if (birthdayDays > 0) {
        const auto [first, last] = birthdayWindow(*this);
        q.ParamByName(QStringLiteral("PB%1").arg(n)).SetValue(first);
        q.ParamByName(QStringLiteral("PB%1").arg(n + 1)).SetValue(last);
    }
}

TStatusPopupPeer& StatusPopupPeer()
{
    static TStatusPopupPeer peer;
    return peer;
}

bool ShowPartyStatus(QWidget* owner, const TPartyStatus& party)
{
    if (!StatusPopupPeer().party)
        return false;
    StatusPopupPeer().party(owner, party);
    return true;
}

bool ShowBankStatus(QWidget* owner)
{
    if (!StatusPopupPeer().bank)
        return false;
    StatusPopupPeer().bank(owner);
    return true;
}

bool ShowChequeStatus(QWidget* owner, const TChequeStatus& cheque)
{
    if (!StatusPopupPeer().cheque)
        return false;
    StatusPopupPeer().cheque(owner, cheque);
    return true;
}

std::optional<TPhoneBookFilter> AskPhoneBookFilter(QWidget* owner)
{
    if (!StatusPopupPeer().phoneBook)
        return std::nullopt;
    return StatusPopupPeer().phoneBook(owner);
}
