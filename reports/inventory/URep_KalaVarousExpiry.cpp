// The expiry-date reports of the various goods window: the batches (Exp_Inventory) of the
// active goods the session sees that expire on one day, that have expired, that expire
// within some days, and the batches in stock of one goods item; in one warehouse when the
// page's warehouse list shows one, else in every warehouse below "900" the session sees.
// Screen and print run one statement with the same bound values; "now" is the server's.

#include "reports/inventory/URep_KalaVarous.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// These are the rows' positions in the catalogue and also index ListPages, conditions[] and
// names[]. They have to stay consecutive from 0, since buildExpiryPages loops from the first to
// the last.
constexpr int kExpDayRow = 0, kExpPastRow = 1, kExpNearRow = 2, kExpStockRow = 3;

const QString kMsgBadDay = QStringLiteral("لطفاً يک تاريخ منطقي وارد نماييد");

// The row and the warehouse choice together decide which parameters the text contains, and
// expiryValues has to supply exactly those. Row 2 with a warehouse contains :Date_Near and
// :A_Code; row 1 without one contains none.
QString expiryStatement(int row, bool oneWarehouse)
{
    // Indexed by row. The day report casts Exp_Date to a date so that a time of day in it does not
    // matter, while the past and near reports compare with the present moment: at 10:00 with 7
    // days ahead the limit is 10:00 seven days later.
    static const char* const conditions[] = {"e.Exp_Date::date = CAST(:ExpDate AS date)", "e.Exp_Date < localtimestamp",
                                             "e.Exp_Date <= localtimestamp + make_interval(days => CAST(:Date_Near AS integer))",
                                             "e.Mojodi > 0 AND e.K_Code = :K_Code"};
    // A chosen warehouse replaces the "below 900" limit instead of adding to it. The session's
    // right to the warehouse is tested in both cases.
    return QStringLiteral("SELECT e.A_Code, e.K_Code, g.K_UserCode, e.BatchNo, e.Manu_Date, e.Manu_ShDate, e.Exp_Date, e.Exp_ShDate,\n"
                          "       e.Mojodi, w.A_Name, g.K_Name1\n"
                          "FROM dbo.Exp_Inventory e JOIN dbo.VisibleGoods() g ON g.K_Code = e.K_Code\n"
                          "JOIN dbo.AnbarID w ON w.A_Code = e.A_Code\n"
                          "WHERE g.Active IS TRUE AND %1 AND %2 AND dbo.SessionSeesWarehouse(e.A_Code)\n"
                          "ORDER BY e.Exp_Date, g.K_Code, e.A_Code, e.BatchNo")
        .arg(QLatin1String(conditions[row]),
             oneWarehouse ? QStringLiteral("e.A_Code = :A_Code") : QStringLiteral("e.A_Code < '900'"));
}

// The page's values by parameter name.
QList<std::pair<QString, QVariant>> expiryValues(const TFRep_KalaVaroius& w, int row)
{
    // The values are read from the page's widgets at the moment of the call, so screen and print
    // agree as long as the criteria are unchanged. The past report has no value of its own.
    QList<std::pair<QString, QVariant>> v;
    if (row == kExpDayRow)
        v.append({QStringLiteral("ExpDate"), w.cxDateEdit1->date()});
    else if (row == kExpNearRow)
        v.append({QStringLiteral("Date_Near"), w.T_ROZ->text().remove(u',').toInt()});
    else if (row == kExpStockRow)
        v.append({QStringLiteral("K_Code"), w.L_CODE->text().trimmed()});
    // The box must have been registered by buildExpiryPages: value() gives null for an unknown
    // row, and the pointer is used without a test.
    const ui::LookupBox* a = w.ExpWarehouses.value(row);
    // The callers pass this same HasChoice() to expiryStatement, so A_Code is bound exactly when
    // the text contains :A_Code.
    if (a->HasChoice())
        v.append({QStringLiteral("A_Code"), a->KeyValue().toString()});
    return v;
}

QLineEdit* todayBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    // Left to right keeps the order year, month, day on screen whatever the direction of the
    // parent.
    e->setLayoutDirection(Qt::LeftToRight);
    e->setMaximumWidth(100);
    return e;
}

QLabel* goodsLabel(QWidget* parent, const char* name, QObject* filter)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(140);
    l->setToolTip(QStringLiteral("دو بار کليک: انتخاب کالا"));
    // QLabel has no double-click signal, so the double click named in the tooltip can only be
    // noticed by the filter object, here the window.
    l->installEventFilter(filter);
    return l;
}

// Today by the server's clock, in both calendars.
void showToday(QLineEdit* solar, QLineEdit* gregorian)
{
    const QDate today = FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT current_date")).toDate();
    solar->setText(DateToFarsiStr(today));
    gregorian->setText(today.toString(QStringLiteral("yyyy/MM/dd")));
}

} // namespace

// The functions capture only the row number and get the window as an argument, so a catalogue row
// is not tied to one window. The choice prepares the page's widgets; the statement and the print
// later read them.
TVariousReport ExpiryReportRow(TVariousReport r, int row)
{
    r.statement = [row](TFRep_KalaVaroius& w, db::Query& q) {
        // This check also copies the Solar date into cxDateEdit1, from which expiryValues binds
        // the day. It therefore has to run before the values are collected, for instance when F5
        // is pressed while DarDate still has the focus.
        if (row == kExpDayRow && !w.CheckExpiryDate())
            return false;
        // Commas are removed before the conversion, so "1,000" counts as 1000. An empty box
        // converts to 0 and is refused together with a typed 0.
        if (row == kExpNearRow && w.T_ROZ->text().remove(u',').toInt() <= 0) {
            ShowMsg(QStringLiteral("تعداد روز آينده را وارد کنيد"));
            w.T_ROZ->setFocus();
            return false;
        }
        // Without a goods item the chooser is opened in batch mode, but this computation still
        // ends here with false.
        if (row == kExpStockRow && w.L_CODE->text().trimmed().isEmpty()) {
            ShowMsg(QStringLiteral("کالاي مورد نظر را انتخاب کنيد"));
            w.OpenChooser(true);
            return false;
        }
        // The checks above come first, so a refused computation leaves the previous result open.
        // The text is set anew each time because the warehouse choice changes it, and the
        // parameters are bound after that, before Open.
        q.Close();
        q.SetSQL(expiryStatement(row, w.ExpWarehouses.value(row)->HasChoice()));
        for (const auto& [name, value] : expiryValues(w, row))
            q.ParamByName(name).SetValue(value);
        q.Open();
        return true;
    };
    r.print = [row](TFRep_KalaVaroius& w, report::Report& rep) {
        // The date shown in the template's ExpDate text; it stays empty for the stock report. The
        // near report converts today's Solar date to a QDate, adds the days and converts back, so
        // month ends come out right: 1402/12/25 with 7 days gives 1403/01/03.
        QString text;
        if (row == kExpDayRow)
            text = w.DarDate->text();
        else if (row == kExpPastRow)
            text = w.cxMaskEdit1->text();
        else if (row == kExpNearRow)
            text = DateToFarsiStr(FarsiStrToDate(w.cxMaskEdit3->text()).addDays(w.T_ROZ->text().remove(u',').toInt()));
        FillVariousTemplate(rep, QString::fromLatin1(row == kExpStockRow ? "Emojodi" : "exp"),
                            expiryStatement(row, w.ExpWarehouses.value(row)->HasChoice()), expiryValues(w, row),
                            QStringLiteral("ExpDate"), text);
    };
    r.choose = [row](TFRep_KalaVaroius& w) {
        ui::LookupBox* a = w.ExpWarehouses.value(row);
        TryDatabase(w.objectName(), {}, [&] {
            // The warehouse query is shared by the four pages. It is reopened to read the current
            // list, and the box can only be reloaded after that.
            FDM1->TAnbarID.Close();
            FDM1->TAnbarID.Open();
            a->Reload();
            // No selection means all warehouses, so the report starts without a warehouse
            // condition.
            a->setCurrentIndex(-1);
            if (row == kExpDayRow) {
                const QDate today = FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT current_date")).toDate();
                w.DarDate->SetDate(DateToFarsiStr(today));
                // Without the blocker setDate would emit dateChanged, whose handler writes DarDate
                // again and sets TEST_MOD.
                const QSignalBlocker quiet(w.cxDateEdit1);
                w.cxDateEdit1->setDate(today);
            } else if (row == kExpPastRow) {
                showToday(w.cxMaskEdit1, w.cxMaskEdit2);
            } else if (row == kExpNearRow) {
                showToday(w.cxMaskEdit3, w.cxMaskEdit4);
            }
        });
        if (row == kExpDayRow) {
            w.DarDate->setFocus();
        } else if (row == kExpNearRow) {
            // One day is the starting value, and selecting it lets the first typed digit replace
            // it. setText does not emit textEdited, so the handler that sets TEST_MOD is not run.
            w.T_ROZ->setText(QStringLiteral("1"));
            w.T_ROZ->setFocus();
            w.T_ROZ->selectAll();
        } else {
            // The goods item of an earlier visit is dropped, so the statement asks for a new one.
            if (row == kExpStockRow) {
                w.L_CODE->clear();
                w.L_NAME->clear();
            }
            a->setFocus();
        }
    };
    return r;
}

// Called when a changed Solar date is left, on Enter in DarDate and before the day report is
// computed. DarDate is the source here; cxDateEdit1 is changed only when the date is valid.
bool TFRep_KalaVaroius::CheckExpiryDate()
{
    const QDate d = FarsiStrToDate(DarDate->text().trimmed());
    if (!d.isValid()) {
        ShowMsg(kMsgBadDay);
        DarDate->setFocus();
        return false;
    }
    // Blocked so that the Gregorian box does not answer by rewriting the Solar text the user has
    // just typed.
    const QSignalBlocker quiet(cxDateEdit1);
    cxDateEdit1->setDate(d);
    return true;
}

// Needs ListPages filled with at least its first four pages, including their criteria widget,
// compute button and grid. It has to run before one of these reports is chosen, because the choice
// uses the widgets created here.
void TFRep_KalaVaroius::buildExpiryPages()
{
    const QList<std::pair<QString, QString>> warehouseColumns{{QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                                              {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}};
    const char* const names[] = {"Lookup_KHas", "Lookup_Last", "Lookup_Near", "Lookup_Mojod"};
    for (int row = kExpDayRow; row <= kExpStockRow; ++row) {
        const TListPage& lp = ListPages.at(row);
        auto* h = new QHBoxLayout(lp.criteria);
        h->setContentsMargins(0, 0, 0, 0);
        // The pointer is copied so that the Enter handler does not depend on the list element lp
        // refers to.
        QPushButton* compute = lp.compute;
        auto* a = ui::Named(new ui::LookupBox(lp.criteria), names[row]);
        a->setMinimumWidth(160);
        a->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"), warehouseColumns);
        // Clearing the box brings back the state without a choice, which expiryStatement turns
        // into the condition for all warehouses.
        a->SetClearable(true, QStringLiteral("همه انبارها"));
        connect(a, &ui::LookupBox::Chosen, this, [this] { TEST_MOD = true; });
        ui::OnEnterKey(a, [compute] { compute->setFocus(); });
        ExpWarehouses.insert(row, a);
        if (row == kExpDayRow) {
            DarDate = ui::Named(new ui::SolarDateEdit(lp.criteria, ui::SolarDateEdit::Entry::MonthAndDay), "DarDate");
            DarDate->setMaximumWidth(100);
            cxDateEdit1 = ui::Named(new QDateEdit(lp.criteria), "cxDateEdit1");
            cxDateEdit1->setCalendarPopup(true);
            cxDateEdit1->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
            cxDateEdit1->setLayoutDirection(Qt::LeftToRight);
            h->addWidget(new QLabel(QStringLiteral("تاريخ شمسي"), lp.criteria));
            h->addWidget(DarDate);
            h->addWidget(new QLabel(QStringLiteral("تاريخ ميلادي"), lp.criteria));
            h->addWidget(cxDateEdit1);
            // Leaving a changed Solar date checks it and writes the Gregorian day.
            connect(DarDate, &QLineEdit::editingFinished, this, [this] {
                // The flag is set by the user's typing only, so passing through the box without a
                // change neither checks the date nor forces a new computation.
                if (!DarDate->isModified())
                    return;
                // Cleared before the check: if the message takes the focus and editingFinished
                // comes again, the second call returns at once instead of showing the message
                // twice.
                DarDate->setModified(false);
                TEST_MOD = true;
                CheckExpiryDate();
            });
            // The opposite direction: a day changed in the Gregorian box is written to the Solar
            // one. Code that sets cxDateEdit1 itself blocks this signal.
            connect(cxDateEdit1, &QDateEdit::dateChanged, this, [this](const QDate& d) {
                DarDate->SetDate(DateToFarsiStr(d));
                TEST_MOD = true;
            });
            // A day picked in the Gregorian calendar's drop-down moves on to the warehouse.
            connect(cxDateEdit1->calendarWidget(), &QCalendarWidget::clicked, a, [a] {
                // The focus is moved from the event loop, after the drop-down has finished with
                // the click; moved at once, it could be taken back when the popup closes.
                QMetaObject::invokeMethod(a, [a] { a->setFocus(); }, Qt::QueuedConnection);
            });
            ui::OnEnterKey(DarDate, [this, a] {
                if (CheckExpiryDate())
                    a->setFocus();
            });
        } else if (row == kExpPastRow) {
            cxMaskEdit1 = todayBox(lp.criteria, "cxMaskEdit1");
            cxMaskEdit2 = todayBox(lp.criteria, "cxMaskEdit2");
            h->addWidget(new QLabel(QStringLiteral("تاريخ شمسي امروز:"), lp.criteria));
            h->addWidget(cxMaskEdit1);
            h->addWidget(new QLabel(QStringLiteral("تاريخ ميلادي امروز:"), lp.criteria));
            h->addWidget(cxMaskEdit2);
        } else if (row == kExpNearRow) {
            T_ROZ = ui::Named(new ui::DigitEdit(lp.criteria, 5), "T_ROZ");
            T_ROZ->setMaximumWidth(70);
            cxMaskEdit3 = todayBox(lp.criteria, "cxMaskEdit3");
            cxMaskEdit4 = todayBox(lp.criteria, "cxMaskEdit4");
            h->addWidget(new QLabel(QStringLiteral("تعداد روز آينده:"), lp.criteria));
            h->addWidget(T_ROZ);
            h->addWidget(new QLabel(QStringLiteral("تاريخ شمسي امروز:"), lp.criteria));
            h->addWidget(cxMaskEdit3);
            h->addWidget(new QLabel(QStringLiteral("تاريخ ميلادي امروز:"), lp.criteria));
            h->addWidget(cxMaskEdit4);
            connect(T_ROZ, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
            ui::OnEnterKey(T_ROZ, [a] { a->setFocus(); });
        } else {
            L_CODE = goodsLabel(lp.criteria, "L_CODE", this);
            L_NAME = goodsLabel(lp.criteria, "L_NAME", this);
            L_CODE->setLayoutDirection(Qt::LeftToRight);
            h->addWidget(new QLabel(QStringLiteral("کد کالا :"), lp.criteria));
            h->addWidget(L_CODE);
            h->addWidget(new QLabel(QStringLiteral("نام کالا :"), lp.criteria));
            h->addWidget(L_NAME);
        }
        h->addWidget(new QLabel(QStringLiteral("نام انبار:"), lp.criteria));
        // The box is created before the row's own widgets because their Enter handlers capture it,
        // but it is placed after them on each page.
        h->addWidget(a);
        h->addStretch(1);
        // The grid shows only part of what the statement reads; BatchNo and the manufacturing
        // dates, for example, have no column. The stock total needs the footer switched on below.
        lp.grid->SetColumns({{QStringLiteral("Mojodi"), QStringLiteral("موجودي"), 90, true, true, grid::SummaryKind::Sum},
                             {QStringLiteral("Exp_Date"), QStringLiteral("ميلادي"), 100},
                             {QStringLiteral("Exp_ShDate"), QStringLiteral("شمسي"), 90},
                             {QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260},
                             {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 140}});
        lp.grid->SetFooterVisible(true);
    }
}
