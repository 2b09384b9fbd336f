/*
 * Creates test master data by calling the database's own procedures and stopping the test when one
 * reports an unwanted status. Calls that report a status go through status(), which takes the rule
 * for success as a function. Goods and Party also record the code they made under the caller's
 * tag, and Tagged() uses that map in reverse to make result text independent of the codes. Goods
 * sets up its section on first use; warehouses must be made before the goods or opening lines that
 * name them.
 */
#include "tests/company/WorldBuilder.h"

#include <QRegularExpression>
#include <algorithm>

namespace qxtest {

namespace {

// Quotes a value for SQL by doubling inner quotes: O'Neil becomes 'O''Neil'.
QString lit(const QString& s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }
QString boolean(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
QString num(double v) { return QString::number(v, 'f', 4); }

} // namespace

WorldBuilder::WorldBuilder(CompanyWorld& w) : w_(w) {}

QVariant WorldBuilder::value(const QString& sql) const { return w_.yearValue(sql); }

// A null answer reads as 0, which the default rule refuses. The message carries the whole SQL
// text, so a failed call can be repeated by hand.
int WorldBuilder::status(const char* what, const QString& sql, const std::function<bool(int)>& done) const
{
    const int s = value(sql).toInt();
    if (!done(s))
        qFatal("the world builder's %s was refused: %d (%s)", what, s, qPrintable(sql));
    return s;
}

QString WorldBuilder::Warehouse(const QString& code, const QString& name, bool stockControl, const QString& keeper)
{
    status("warehouse",
           QStringLiteral("SELECT return_value FROM dbo.Create_Anbar(A_Name => %1, A_Code => %2, Ctrl => %3, PCode_IM => %4)")
               .arg(lit(name), lit(code), boolean(stockControl), keeper.isEmpty() ? QStringLiteral("NULL") : lit(keeper)));
    return code;
}

// The group, section and unit the builder's goods belong to, made once.
void WorldBuilder::section()
{
    // A filled section_ marks the work as done, so later goods share one section and unit.
    if (!section_.isEmpty())
        return;
    // The CASE turns a refusal into NULL and so into an empty string, which the check below
    // catches for the group and the section together.
    const QString group = value(QStringLiteral("SELECT CASE WHEN return_value = 1 THEN NewCode END "
                                               "FROM dbo.New_Kala_Group(GI_Name => 'گروه کالاي آزمون')"))
                              .toString();
    section_ = value(QStringLiteral("SELECT CASE WHEN return_value = 1 THEN NewCode END "
                                    "FROM dbo.New_Kala_Item(KG_Code => %1, KI_Name => 'بخش کالاي آزمون')")
                         .arg(lit(group)))
                   .toString();
    unit_ = status("unit", QStringLiteral("SELECT dbo.New_Unit(U_Name => 'واحد آزمون')"), [](int s) { return s > 0; });
    if (group.isEmpty() || section_.size() != 5 || unit_ <= 0)
        qFatal("the world builder found no room for its goods section");
    // The five-character section code is split two and three: "12004" gives the prefix "12-004-".
    prefix_ = section_.left(2) + u'-' + section_.right(3) + u'-';
}

// Without a tag the item takes the next counter value padded to four digits, so the first is
// "0001" and its code "12-004-0001". The code is recorded only once the procedure has accepted the
// item.
QString WorldBuilder::Goods(const GoodsItem& g)
{
    section();
    const QString tag = g.tag.isEmpty() ? QString::number(nextGoods_++).rightJustified(4, u'0') : g.tag;
    const QString code = prefix_ + tag;
    status("goods item",
           QStringLiteral("SELECT dbo.New_Kala(AnbarList => %1, K_Code => %2, K_Name1 => %3, U_Code1 => %4, K_GI => %5, "
                          "Point_Flag => %6, CtrMojodi => %7, K_Active => %8, Model_Flag => %9, Exp_Flag => %10, "
                          "Serial_flag => %11, K_PriceKh => %12, K_PriceFo => %13, K_PriceOmdeh => %14, K_ProviderKind => %15)")
               .arg(lit(g.warehouses.join(u',')), lit(code), lit(g.name))
               .arg(unit_)
               .arg(lit(section_), boolean(g.weighed), boolean(g.stockControl), boolean(g.active), boolean(g.models),
                    boolean(g.batches), boolean(g.serials), num(g.buy), num(g.sale))
               .arg(num(g.retail), lit(g.provider)));
    codes_.insert(tag, code);
    return code;
}

// Codes count up from 90001 for each builder, starting again with a new one, so two builders on
// the same database would offer the same codes.
QString WorldBuilder::Party(const QString& tag, const QString& name, int kind)
{
    const QString code = QString::number(nextParty_++);
    status("party", QStringLiteral("SELECT dbo.New_Guy(G_Code => %1, G_Name => %2, G_Kind => %3)").arg(lit(code), lit(name)).arg(kind));
    codes_.insert(tag, code);
    return code;
}

// This procedure reports success as 0, not 1, hence its own rule. Accounts are not recorded, so
// Tagged() leaves their codes as they are.
void WorldBuilder::Account(const QString& code, const QString& name, bool canChild)
{
    status("account", QStringLiteral("SELECT Message FROM dbo.New_Acc_Code(Acc_Code => %1, Acc_Name => %2, Can_Child => %3)")
                          .arg(lit(code), lit(name), boolean(canChild)),
           [](int s) { return s == 0; });
}

// Lines are collected under one temporary document and issued together at the end, where both 1
// and 2 count as success.
void WorldBuilder::Opening(const QList<Line>& lines)
{
    const int doc = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
    for (const Line& l : lines)
        status("opening line", QStringLiteral("SELECT return_value FROM dbo.N_TmpBill_Record("
                                              "Tmp_Id => %1, A_Code => %2, K_Code => %3, K_Qty => %4, Price => %5)")
                                   .arg(doc)
                                   .arg(lit(l.warehouse), lit(l.goods), num(l.qty), num(l.unitValue)));
    status("opening stock", QStringLiteral("SELECT dbo.Sodore_BY_Mojodi(%1, true)").arg(doc), [](int s) { return s == 1 || s == 2; });
}

QString WorldBuilder::Tagged(QString text) const
{
    // The longest codes first, each only where no letter or digit goes on from it (and, for a
    // party's code of digits, none comes before it).
    QList<std::pair<QString, QString>> pairs;
    for (auto it = codes_.cbegin(); it != codes_.cend(); ++it)
        pairs << std::pair{it.value(), it.key()};
    // Length order matters because a hyphen may follow a match: with codes 12-004-P1 and
    // 12-004-P1-X, the shorter one would otherwise replace the start of the longer.
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [code, tag] : pairs)
    {
        // The guards keep 90001 from matching inside 190001, and 12-004-P1 inside 12-004-P10.
        const bool digits = std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); });
        text.replace(QRegularExpression((digits ? QStringLiteral("(?<![0-9])") : QString()) + QRegularExpression::escape(code)
                                        + QStringLiteral("(?![0-9A-Za-z])")),
                     tag);
    }
    return text;
}

QStringList WorldBuilder::Tagged(QStringList texts) const
{
    for (QString& t : texts)
        t = Tagged(t);
    return texts;
}

} // namespace qxtest
