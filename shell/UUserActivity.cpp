/*
 * Shows the activity log in a modal window and lets it be narrowed and purged. Conditions from the
 * date, number and description boxes go into the SQL: ApplyFilter collects them and openList
 * reopens MsActivity with them. The user name box works differently, as a pattern laid on the
 * opened rows, so openList and RunPurge apply it again after reading. RunPurge checks its two
 * dates, asks, calls a stored procedure and then reopens the same query. The function keys and
 * Enter lead to the same methods as the buttons.
 */
#include "shell/UUserActivity.h"

#include "core/UOperation.h"
#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/ShowWhole.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// %1 takes further conditions, which must begin with AND because the WHERE clause already holds
// one. The inner join drops log rows that have no row in Users, and an Ac_Kind outside 1 to 4
// gives a null Kind.
const QString kListSql = QStringLiteral(
    "SELECT a.RowId, a.Db_UserID, a.Ac_Date, a.Ac_Time, a.Ac_Kind, a.Ac_Desc, a.Ref_Nu, u.User_famil, "
    "CASE a.Ac_Kind WHEN 1 THEN 'ایجاد' WHEN 2 THEN 'اصلاح' WHEN 3 THEN 'حذف' WHEN 4 THEN 'مشاهده' END AS Kind "
    "FROM dbo.UsersActivity a JOIN dbo.Users u ON u.User_code = a.Db_UserID "
    "WHERE NOT u.User_IsDelete %1 ORDER BY a.Ac_Date, a.Ac_Time");

} // namespace

TFUserActivity::TFUserActivity(QWidget* owner) : TQxForm(owner)
{
    setWindowModality(Qt::ApplicationModal);  // opened over the main window, which waits for it
    setObjectName(QStringLiteral("FUserActivity"));
    setWindowTitle(QStringLiteral("نمايش عملکرد کاربران"));
    HelpContext = 201212;
    auto* root = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    auto* form = new QFormLayout;
    E_Name = new QLineEdit(this);
    E_Name->setObjectName(QStringLiteral("E_Name"));
    E_Date = new ui::SolarDateEdit(this);
    E_Date->setObjectName(QStringLiteral("E_Date"));
    E_Number = new QLineEdit(this);
    E_Number->setObjectName(QStringLiteral("E_Number"));
    E_Number->setLayoutDirection(Qt::LeftToRight);
    E_Desc = new QLineEdit(this);
    E_Desc->setObjectName(QStringLiteral("E_Desc"));
    form->addRow(QStringLiteral(" نام کاربر :"), E_Name);
    form->addRow(QStringLiteral("تــاريخ :"), E_Date);
    form->addRow(QStringLiteral("شماره عمل :"), E_Number);
    form->addRow(QStringLiteral("شــرح :"), E_Desc);
    filters->addLayout(form, 1);
    B_Filter = new QPushButton(QStringLiteral("فيلتر گذاري"), this);
    B_Filter->setToolTip(QStringLiteral("فيلتر گذاري   F6"));
    B_ClearFilter = new QPushButton(QStringLiteral("حذف فيلتر"), this);
    B_ClearFilter->setToolTip(QStringLiteral("حذف فيلتر  F5"));
    filters->addWidget(B_Filter);
    filters->addWidget(B_ClearFilter);
    root->addLayout(filters);

    Grid = new grid::GridView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    root->addWidget(Grid, 1);

    P_Purge = new QGroupBox(QStringLiteral("حذف عملکرد "), this);
    P_Purge->setObjectName(QStringLiteral("P_Purge"));
    auto* pf = new QFormLayout(P_Purge);
    E_FromDate = new ui::SolarDateEdit(P_Purge);
    E_FromDate->setObjectName(QStringLiteral("E_FromDate"));
    E_ToDate = new ui::SolarDateEdit(P_Purge);
    E_ToDate->setObjectName(QStringLiteral("E_ToDate"));
    B_PurgeRun = new QPushButton(QStringLiteral("حذف"), P_Purge);
    B_PurgeCancel = new QPushButton(QStringLiteral("انصراف"), P_Purge);
    pf->addRow(QStringLiteral("از تاريخ :"), E_FromDate);
    pf->addRow(QStringLiteral("تا تاريخ :"), E_ToDate);
    auto* pb = new QHBoxLayout;
    pb->addWidget(B_PurgeRun);
    pb->addWidget(B_PurgeCancel);
    pf->addRow(pb);
    P_Purge->hide();
    root->addWidget(P_Purge);

    auto* buttons = new QHBoxLayout;
    B_Purge = new QPushButton(QStringLiteral("حذف عملکرد با محدوده تاريخي   F3"), this);
    B_Back = new QPushButton(QStringLiteral("بازگشت    Esc"), this);
    buttons->addWidget(B_Purge);
    buttons->addStretch();
    buttons->addWidget(B_Back);
    root->addLayout(buttons);
    // In a Qt dialog an auto-default button takes the Enter key, which here belongs to the boxes
    // (see eventFilter).
    for (QPushButton* b : {B_Filter, B_ClearFilter, B_Purge, B_Back, B_PurgeRun, B_PurgeCancel})
        b->setAutoDefault(false);

    MsActivity.SetConnection(&FDM1->MSConnection1);
    Grid->SetDataSet(&MsActivity);
    Grid->SetColumns({{QStringLiteral("Ac_Time"), QStringLiteral("زمان اجرا"), 70, true, true},
                      {QStringLiteral("Ac_Date"), QStringLiteral("تاريخ اجرا"), 80, true, true},
                      {QStringLiteral("Ref_Nu"), QStringLiteral("شماره عمليات"), 90, true, true},
                      {QStringLiteral("Ac_Desc"), QStringLiteral("شرح عمليات"), 250, true, true},
                      {QStringLiteral("Kind"), QStringLiteral("نوع عملیات"), 70, true, true},
                      {QStringLiteral("User_famil"), QStringLiteral("نام کاربر"), 150, true, true},
                      {QStringLiteral("Db_UserID"), QString(), -1, false, true}});

    connect(E_Name, &QLineEdit::textChanged, this, &TFUserActivity::ApplyNameFilter);
    connect(B_Filter, &QPushButton::clicked, this, &TFUserActivity::ApplyFilter);
    connect(B_ClearFilter, &QPushButton::clicked, this, &TFUserActivity::ClearFilter);
    connect(B_Purge, &QPushButton::clicked, this, &TFUserActivity::ShowPurge);
    connect(B_PurgeRun, &QPushButton::clicked, this, &TFUserActivity::RunPurge);
    connect(B_PurgeCancel, &QPushButton::clicked, P_Purge, &QWidget::hide);
    connect(B_Back, &QPushButton::clicked, this, &QWidget::close);
    // The boxes get Enter before they handle it themselves, which is what lets eventFilter walk
    // from one to the next.
    for (QLineEdit* e : {E_Name, E_Date, E_Number, E_Desc, E_FromDate, E_ToDate})
        e->installEventFilter(this);

    // Today's date is only put ready in the box. The list opens without conditions, and the date
    // takes part once ApplyFilter runs.
    E_Date->setText(DateToFarsiStr(sys::Clock::Today()));
    openList({}, {});

    // Every column and a page of rows, within the screen.
    resize(ui::SizeShowing(*this, *Grid, ui::kPageRows));
}

void TFUserActivity::FormShow() { E_Name->setFocus(); }

// parts and values belong together: a parameter named in a part needs its value in the second
// list. With both empty the whole log is read.
void TFUserActivity::openList(const QStringList& parts, const QList<QPair<QString, QString>>& values)
{
    TryDatabase(objectName(), {}, [&] {
        MsActivity.Close();
        // For example, a date and a number give "AND a.Ac_Date = dbo.SolarDateArg(:FDate) AND
        // a.Ref_Nu = :FNum". The SQL is set first, since the parameters filled below are those
        // named in it.
        MsActivity.SetSQL(kListSql.arg(parts.isEmpty() ? QString() : QStringLiteral("AND ") + parts.join(QLatin1String(" AND "))));
        for (const auto& [name, value] : values)
            MsActivity.ParamByName(name).SetAsString(value);
        MsActivity.Open();
    });
    // The text of E_Name has not changed, so no textChanged signal would bring its filter back
    // after a reopening.
    ApplyNameFilter();
}

// Works on the open dataset without a new query, so it can run at each keystroke.
void TFUserActivity::ApplyNameFilter() { ApplyPatternFilter(MsActivity, QStringLiteral("User_famil"), E_Name->text()); }

void TFUserActivity::ApplyFilter()
{
    // A filled box adds one part and one value under the same parameter name; an empty box adds
    // neither, so the filled ones are joined by AND.
    QStringList parts;
    QList<QPair<QString, QString>> values;
    // Dates go to the server whole ("1403/02/01"), as the log keeps them.
    if (const QString day = WholeFarsiDate(E_Date->text()); !day.isEmpty()) {
        // When WholeFarsiDate gives empty text the date condition is left out without a message,
        // unlike the purge, which refuses such a date.
        parts << QStringLiteral("a.Ac_Date = dbo.SolarDateArg(:FDate)");
        values.append({QStringLiteral("FDate"), day});
    }
    if (!E_Desc->text().trimmed().isEmpty()) {
        // Both sides pass through the same folding, so the texts are compared in folded form.
        // strpos counts from 1 and gives 0 when nothing is found, so the text may stand anywhere
        // in the description.
        parts << QStringLiteral("strpos(dbo.FarsiFold(a.Ac_Desc), dbo.FarsiFold(:FDesc)) > 0");
        values.append({QStringLiteral("FDesc"), parts.size() == 1 ? E_Desc->text().trimmed() : E_Desc->text()});
    }
    if (!E_Number->text().trimmed().isEmpty()) {
        parts << QStringLiteral("a.Ref_Nu = :FNum");
        values.append({QStringLiteral("FNum"), E_Number->text().trimmed()});
    }
    openList(parts, values);
}

// E_Name is not emptied here, so openList narrows the full list by the name still typed there.
void TFUserActivity::ClearFilter()
{
    E_Desc->clear();
    E_Date->clear();
    E_Number->clear();
    openList({}, {});
    Grid->setFocus();
}

void TFUserActivity::ShowPurge()
{
    // Both ends start at today, so the proposed range is a single day; pressing F3 again sets them
    // back to it.
    const QString today = DateToFarsiStr(sys::Clock::Today());
    E_FromDate->setText(today);
    E_ToDate->setText(today);
    P_Purge->show();
    E_FromDate->setFocus();
}

// Stops at the first box refused, the start date before the end date, so the user sees one message
// and lands in the box it speaks of.
bool TFUserActivity::CheckPurgeDates()
{
    if (WholeFarsiDate(E_FromDate->text()).isEmpty()) {
        refuseDate(E_FromDate);
        return false;
    }
    if (WholeFarsiDate(E_ToDate->text()).isEmpty()) {
        refuseDate(E_ToDate);
        return false;
    }
    return true;
}

// Serves both the check before the purge and a refusal by the server. Any box other than
// E_FromDate gets the message for the end date.
void TFUserActivity::refuseDate(QLineEdit* box)
{
    ShowMsg(box == E_FromDate ? QStringLiteral("تاريخ شروع را درست وارد نمائيد.") : QStringLiteral("تاريخ پايان را درست وارد نمائيد."));
    box->setFocus();
}

void TFUserActivity::RunPurge()
{
    if (!CheckPurgeDates())
        return;
    // This looks at the list as it was last read, whereas the procedure below receives only the
    // two dates: the filters on the screen are not passed to it.
    if (!MsActivity.Active() || MsActivity.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي حذف وجود ندارد."));
        return;
    }
    // Any answer but yes, closing the question included, puts the purge panel away and deletes
    // nothing.
    if (AskMsg(QStringLiteral("آيا مطمئن به حذف هستيد ؟"), mtWarning, {mbYes, mbNo}) != mrYes) {
        P_Purge->hide();
        return;
    }
    const bool ran = TryDatabaseTold(
        objectName(),
        [&] {
            db::StoredProc sp(&FDM1->MSConnection1);
            sp.SetStoredProcName(QStringLiteral("Del_UsersActivity"));
            sp.Prepare();
            // Whole dates: the log's dates are compared as texts ("1403/2/1" would take in 1403/05/10).
            BindParams(sp, {{"FromDate", WholeFarsiDate(E_FromDate->text())},
                            {"ToDate", WholeFarsiDate(E_ToDate->text())}});
            sp.ExecProc();
        },
        [&](const db::Error& e) {
            // A message that does not contain "ToDate" sends the user to the start date box.
            if (e.IsInvalidDate())  // the server refused a date; its message names the argument
                refuseDate(e.Message().contains(u"ToDate") ? E_ToDate : E_FromDate);
            else
                ShowMsg(QStringLiteral("Error in Delete"));
        });
    // After an error the panel stays open with its dates, ready for another try.
    if (!ran)
        return;
    // The SQL and its parameters are not set again, so the list returns under the conditions last
    // applied, not those typed since. The purge is already done by now, so its success is reported
    // whatever this reading brings.
    TryDatabaseLogged(objectName(), [&] {
        MsActivity.Close();
        MsActivity.Open();
    });
    ApplyNameFilter();
    ShowMsg(QStringLiteral("حذف عملکرد کاربران با موفقيت انجام شد."));
    P_Purge->hide();
}

void TFUserActivity::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F6:
        ApplyFilter();
        return;
    case Qt::Key_F5:
        ClearFilter();
        return;
    case Qt::Key_F3:
        ShowPurge();
        return;
    case Qt::Key_Escape:
        // Escape works in two steps: the first press hides an open purge panel, the next closes
        // the window.
        if (P_Purge->isVisible())
            P_Purge->hide();
        else
            close();
        return;
    default:
        break;
    }
    TQxForm::keyPressEvent(e);
}

// Enter goes from the date to the number to the description and there applies the filter; in the
// purge panel it goes from the start date to the end date and there starts the purge. Returning
// true consumes the key, so the box and the form do not act on it again.
bool TFUserActivity::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return TQxForm::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // The list already narrows while the name is typed, so Enter or Down just moves on to the
    // rows.
    if (o == E_Name && (enter || k->key() == Qt::Key_Down)) {
        Grid->setFocus();
        return true;
    }
    if (!enter)
        return TQxForm::eventFilter(o, e);
    if (o == E_Date)
        E_Number->setFocus();
    else if (o == E_Number)
        E_Desc->setFocus();
    else if (o == E_Desc)
        ApplyFilter();
    else if (o == E_FromDate)
        E_ToDate->setFocus();
    else if (o == E_ToDate)
        RunPurge();
    else
        return TQxForm::eventFilter(o, e);
    return true;
}
