// The group and section reports of the various goods window: the active goods the session
// sees of one goods group or one section, plainly and with their stock in the warehouses
// below "900" the session sees (dbo.VisibleGoodsStock) and the count in boxes. Screen,
// print and chart run one statement with the same bound code: the group's code, or the
// section in goods-code form ("01-002" for the section 01002).

#include "reports/inventory/URep_KalaVarous.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Catalogue rows, which have to stay consecutive. The tables of templates, messages and group box
// names are indexed by row - 8, the section names and MsItem by row - 10: row 11 uses entries 3
// and 1.
constexpr int kGroupRow = 8, kGroupStockRow = 9, kSectionRow = 10, kSectionStockRow = 11;

// Tests the lower bound only, so it is meant for rows 8 to 11.
bool isSectionRow(int row) { return row >= kSectionRow; }
bool isStockRow(int row) { return row == kGroupStockRow || row == kSectionStockRow; }

// A section is compared with the whole K_GI after the dash is removed, so "01-002" finds goods
// with 01002. A group is compared with the first two characters, so "01" finds the goods of all
// its sections.
QString statementOf(int row)
{
    const QString condition = isSectionRow(row) ? QStringLiteral("g.K_GI = replace(:GI_CODE, '-', '')")
                                                : QStringLiteral("left(g.K_GI, 2) = :GI_CODE");
    return QStringLiteral("SELECT g.K_Code, g.K_UserCode, g.Barcode, g.K_Name1, g.All_Inventory, g.K_NuInBox, g.NuBox\n"
                          "FROM dbo.VisibleGoodsStock() g\n"
                          "WHERE %1\n"
                          "ORDER BY g.K_Code")
        .arg(condition);
}

// The report's criteria: its last list's code, in the form the statement binds.
QString codeOf(const TFRep_KalaVaroius::TGroupPage& p)
{
    // Group pages have no section box, so the null pointer tells the two kinds of page apart.
    const ui::LookupBox* last = p.section ? p.section : p.group;
    const QString code = last->KeyValue().toString().trimmed();
    // Only a five-character section code gets the dash: "01002" becomes "01-002". Other lengths
    // pass unchanged, and statementOf removes the dash again for the comparison.
    if (p.section && code.size() == 5)
        return code.left(2) + u'-' + code.right(3);
    return code;
}

QString nameOf(const TFRep_KalaVaroius::TGroupPage& p) { return (p.section ? p.section : p.group)->currentText(); }

// The template's query with the code bound: a print runs the screen's statement, a chart
// its own statement over it.
void fillTemplate(const TFRep_KalaVaroius::TGroupPage& p, int row, report::Report& r, const QString& query, const QString& text,
                  bool screenStatement)
{
    // The parameter text is the name of the template's text object; what that object shows is the
    // name chosen in the last list. An empty statement leaves the template's own in place.
    FillVariousTemplate(r, query, screenStatement ? statementOf(row) : QString(), {{QStringLiteral("GI_CODE"), codeOf(p)}}, text,
                        nameOf(p));
}

struct TTemplate {
    const char* query;
    const char* text;
};
const TTemplate kPrints[] = {{"GRo_KHas", "Name"}, {"gro_Mojodi", "name"}, {"Item_Khas", "Name"}, {"Item_Mojod", "Name"}};
// The empty entries keep the indexes equal to those of kPrints. Their pointers are null and are
// not read, because only the stock rows get a chart function.
const TTemplate kCharts[] = {{}, {"gro_Mojodi", "name"}, {}, {"Item_Mojod", "name"}};

const char* const kMessages[] = {"نام گروه مورد نظر را وارد کنيد", "نام گروه مورد نظر را وارد کنيد",
                                 "نام بخش مورد نظر را وارد کنيد", "گروه و بخش کالا را وارد کنيد"};


} // namespace

TVariousReport GroupReportRow(TVariousReport r, int row)
{
    r.statement = [row](TFRep_KalaVaroius& w, db::Query& q) {
        // operator[] would insert an entry with null boxes for an unknown row, so buildGroupPages
        // must have run before this.
        const TFRep_KalaVaroius::TGroupPage& p = w.GroupPages[row];
        ui::LookupBox* last = p.section ? p.section : p.group;
        // Testing the last list is enough: a section list is filled only when a group is chosen.
        if (!last->HasChoice()) {
            ShowMsg(QString::fromUtf8(kMessages[row - kGroupRow]));
            last->setFocus();
            if (row == kSectionStockRow)
                last->DropDown();
            return false;
        }
        // Reached only after the check, so a refused computation keeps the previous result open.
        q.Close();
        q.SetSQL(statementOf(row));
        q.ParamByName(u"GI_CODE").SetValue(codeOf(p));
        q.Open();
        return true;
    };
    r.print = [row](TFRep_KalaVaroius& w, report::Report& rep) {
        const TTemplate& t = kPrints[row - kGroupRow];
        fillTemplate(w.GroupPages[row], row, rep, QString::fromLatin1(t.query), QString::fromLatin1(t.text), true);
        // The single quotes are part of the value handed to the template.
        if (isStockRow(row))
            rep.SetVariable(QStringLiteral("PriceStatus"), QStringLiteral("'EQ'"));
    };
    // The two plain lists get no chart function here.
    if (isStockRow(row))
        r.chart = [row](TFRep_KalaVaroius& w, report::Report& rep) {
            const TTemplate& t = kCharts[row - kGroupRow];
            fillTemplate(w.GroupPages[row], row, rep, QString::fromLatin1(t.query), QString::fromLatin1(t.text), false);
        };
    r.choose = [row](TFRep_KalaVaroius& w) {
        const TFRep_KalaVaroius::TGroupPage& p = w.GroupPages[row];
        TryDatabase(w.objectName(), {}, [&] {
            w.MsGroup.Close();
            w.MsGroup.Open();
            p.group->Reload();
            p.group->setCurrentIndex(-1);
            // With the group cleared, the section query is closed and its box reloaded, so that
            // sections of the previously chosen group cannot be picked.
            if (p.sections) {
                p.sections->Close();
                p.section->Reload();
            }
        });
        if (isStockRow(row)) {
            // The flag is only ever raised here, and both stock reports use it. Once the option
            // has been on when either was chosen, the column stays visible in both, even if the
            // option is later off.
            if (CompanyOptions().P_WithR2)
                w.BoxCountShown = true;
            w.ListPages.at(row).grid->SetColumnVisible(QStringLiteral("NuBox"), w.BoxCountShown);
        }
        p.group->setFocus();
    };
    return r;
}

// Needs ListPages filled up to row 11. The four group boxes share the one query MsGroup, while
// each section page has its own query, so a group chosen on one page does not change the sections
// listed on the other.
void TFRep_KalaVaroius::buildGroupPages()
{
    MsGroup.SetConnection(&FDM1->MSConnection1);
    MsGroup.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code"));
    const QList<std::pair<QString, QString>> groupColumns{{QStringLiteral("GI_Name"), QStringLiteral("نام گروه")},
                                                          {QStringLiteral("GI_Code"), QStringLiteral("کد گروه")}};
    const QList<std::pair<QString, QString>> sectionColumns{{QStringLiteral("GI_Name"), QStringLiteral("نام بخش")},
                                                            {QStringLiteral("GI_Code"), QStringLiteral("کد بخش")}};
    const char* const groupNames[] = {"Lookup_G_KHas", "Lookup_G_Mojody", "LU_GroupKala", "cxExtLookupComboBox1"};
    const char* const sectionNames[] = {"Lookup_I_KHas", "Lookup_I_Mojody"};
    for (int row = kGroupRow; row <= kSectionStockRow; ++row) {
        const TListPage& lp = ListPages.at(row);
        auto* h = new QHBoxLayout(lp.criteria);
        h->setContentsMargins(0, 0, 0, 0);
        TGroupPage p;
        h->addWidget(new QLabel(QStringLiteral("نام گروه :"), lp.criteria));
        p.group = ui::Named(new ui::LookupBox(lp.criteria), groupNames[row - kGroupRow]);
        p.group->setMinimumWidth(200);
        p.group->SetListSource(&MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), groupColumns);
        h->addWidget(p.group);
        if (isSectionRow(row)) {
            // A reference to the window's own member, so the pointer kept in the page and the
            // handler below stay valid after the loop has moved on.
            db::Query& items = MsItem[row - kSectionRow];
            items.SetConnection(&FDM1->MSConnection1);
            items.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :G ORDER BY GI_Code"));
            p.sections = &items;
            h->addWidget(new QLabel(QStringLiteral("نام بخش :"), lp.criteria));
            p.section = ui::Named(new ui::LookupBox(lp.criteria), sectionNames[row - kSectionRow]);
            p.section->setMinimumWidth(200);
            p.section->SetListSource(&items, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"), sectionColumns);
            h->addWidget(p.section);
            ui::LookupBox* section = p.section;
            ui::LookupBox* group = p.group;
            // The query is closed, given the new group code and opened before the box is reloaded
            // from it; an earlier reload would still show the former group's sections. The box
            // pointers are copied because p is local to the loop.
            connect(p.group, &ui::LookupBox::Chosen, this, [this, group, section, &items] {
                TryDatabase(objectName(), {}, [&] {
                    items.Close();
                    items.ParamByName(u"G").SetValue(group->KeyValue().toString());
                    items.Open();
                    section->Reload();
                });
            });
            // Enter in a list moves on: to the section list (dropped down) or the compute button.
            ui::OnEnterKey(p.group, [section] {
                section->setFocus();
                section->DropDown();
            });
            QPushButton* compute = lp.compute;
            ui::OnEnterKey(p.section, [compute] { compute->setFocus(); });
        } else {
            QPushButton* compute = lp.compute;
            ui::OnEnterKey(p.group, [compute] { compute->setFocus(); });
        }
        h->addStretch(1);
        // The section pointer is null on the two group pages, hence the test. A choice in either
        // list makes the next print compute first.
        for (ui::LookupBox* b : {p.group, p.section})
            if (b)
                connect(b, &ui::LookupBox::Chosen, this, [this] { TEST_MOD = true; });
        // NuBox starts hidden; choosing the report shows it when BoxCountShown is set.
        if (isStockRow(row))
            lp.grid->SetColumns({{QStringLiteral("NuBox"), QStringLiteral("تعداد در بسته"), 90, false},
                                 {QStringLiteral("All_Inventory"), QStringLiteral("موجودي"), 100, true, true, grid::SummaryKind::Sum},
                                 {QStringLiteral("Barcode"), QStringLiteral("بارکد"), 120},
                                 {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 280},
                                 {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 120},
                                 {QStringLiteral("K_NuInBox"), QStringLiteral("تعداد در بسته"), 90, false}});
        else
            lp.grid->SetColumns({{QStringLiteral("Barcode"), QStringLiteral("بارکد"), 120},
                                 {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 280},
                                 {QStringLiteral("K_UserCode"), QStringLiteral("کد کالا"), 120}});
        if (isStockRow(row))
            lp.grid->SetFooterVisible(true);
        // The map stores a copy of p, so this has to follow the filling of its pointers.
        GroupPages.insert(row, p);
    }
}
