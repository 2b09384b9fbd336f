/*
 * Supplies the pieces trial balance windows have in common: remainder arithmetic, the default
 * period, a copy of the filtered rows, the voucher picker and the recipe for opening another trial
 * balance. In the picker, Load runs the query and copies its rows into the memory table List,
 * which the grid shows and where the ticks are kept. Ticked reads the chosen keys back from List,
 * and confirm passes them to the window's Confirmed callback. TarazOpening opens nothing itself:
 * it returns a definition whose right check and steps are carried out later by whoever receives
 * it.
 */
#include "reports/accounting/UTarazCore.h"

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/USolarDate.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "platform/db/ArrayText.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Sums each side first and nets afterwards, so a brought-forward debit can be offset by a credit
// of the period. Example: debit 100 + 50 = 150 against credit 30 + 40 = 70 gives debit 80, credit
// 0.
TTarazRemainder TarazRemainder(Currency gBedeh, Currency gBestan, Currency dBedeh, Currency dBestan)
{
    const Currency d = gBedeh + dBedeh, c = gBestan + dBestan;
    if (d > c)
        return {d - c, Currency()};
    if (c > d)
        return {Currency(), c - d};
    return {};
}

// The test is whether the optional holds a list, not whether the list has entries. An empty list
// is therefore still sent as array text and does not turn into NULL, which would mean every
// voucher.
QVariant SelectionParam(const TVoucherSelection& s) { return s ? QVariant(db::ArrayText(*s)) : QVariant(); }

void SetDefaultPeriod(ui::SolarDateEdit& from, ui::SolarDateEdit& to)
{
    const QDate today = sys::Clock::Today();
    // The option is compared trimmed and without regard to case, so " by " also selects the year's
    // first day. Any other value counts back from today: with RepAccount_DayAgo at 30 the period
    // starts 30 days ago.
    from.SetDate(DateToFarsiStr(CompanyOptions().RepAccount_BdateKind.trimmed().compare(QStringLiteral("BY"), Qt::CaseInsensitive) == 0
                                    ? YearBeginDate.date()
                                    : today.addDays(-CompanyOptions().RepAccount_DayAgo)));
    to.SetDate(DateToFarsiStr(YearEndDate.date()));
}

// Values travel by field position, not by name, so both tables need the same fields in the same
// order. Rows already in the target stay, because nothing is cleared here; a caller that wants
// just the shown rows must pass an empty table.
void CopyShownRows(const db::MemTable& from, db::MemTable& into)
{
    const int n = from.FieldCount();
    for (int r = 0; r < from.ViewRowCount(); ++r) {
        QVariantList values;
        for (int f = 0; f < n; ++f)
            values << from.ViewValue(r, f);
        into.AppendRecord(values);
    }
}

TVoucherPicker::TVoucherPicker(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("S_Panel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("انتخاب سند"), this);
    QFont strong = caption->font();
    strong.setBold(true);
    caption->setFont(strong);
    caption->setAlignment(Qt::AlignCenter);
    v->addWidget(caption);
    auto* top = new QHBoxLayout;
    CxNum = ui::Named(new ui::LatinEdit(this), "CxNum");
    top->addWidget(new QLabel(QStringLiteral("شماره سند :"), this));
    top->addWidget(CxNum);
    top->addStretch(1);
    CheckAll = ui::Named(new QCheckBox(QStringLiteral("انتخاب همه"), this), "CheckAll");
    top->addWidget(CheckAll);
    v->addLayout(top);

    Heads.SetConnection(&FDM1->MSConnection1);
    // The Set parameter switches on one half of the UNION, the other half returning no rows. The
    // upper bound is "before TaDate + 1 day" so that a User_Date with a time of day still counts:
    // for 20 March, 17:00 that day is in and 21 March 00:00 is out. ORDER BY 2 means M_Num. Sel
    // must stay the first column, since the row colouring reads it by index 0.
    Heads.SetSQL(QStringLiteral(
        "SELECT false AS Sel, h.M_Num, h.A_Num, h.Note, h.Balance, h.Fiexd, h.T_BESTAN, h.T_BEDEH, "
        "abs(h.T_BESTAN - h.T_BEDEH)::dbo.money4 AS Mandeh, dbo.pdate(h.User_Date) AS S_Date, h.Locked_User, "
        "dbo.pdate(h.Locked_Date) AS Locked_Date FROM dbo.HeadS h "
        "WHERE CAST(:Set AS integer) = 1 AND h.User_Date >= CAST(:AzDate AS date) AND h.User_Date < CAST(:TaDate AS date) + 1 "
        "UNION ALL "
        "SELECT false, h.M_Num, h.A_Num, h.Note, h.Balance, h.Fiexd, h.T_BESTAN, h.T_BEDEH, "
        "abs(h.T_BESTAN - h.T_BEDEH)::dbo.money4, dbo.pdate(h.User_Date), h.Locked_User, dbo.pdate(h.Locked_Date) "
        "FROM dbo.HeadS2 h "
        "WHERE CAST(:Set AS integer) = 2 AND h.User_Date >= CAST(:AzDate AS date) AND h.User_Date < CAST(:TaDate AS date) + 1 "
        "ORDER BY 2 DESC"));
    Grid = ui::Named(new grid::GridView(this), "Grid_Sanad");
    Grid->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 50, true, false},
                      {QStringLiteral("T_BESTAN"), QStringLiteral("بستانکار"), 120, true, true, grid::SummaryKind::Sum},
                      {QStringLiteral("T_BEDEH"), QStringLiteral("بدهکار"), 120, true, true, grid::SummaryKind::Sum},
                      {QStringLiteral("S_Date"), QStringLiteral("تاريخ سند"), 85, true, true},
                      {QStringLiteral("M_Num"), QStringLiteral("شماره "), 70, true, true},
                      {QStringLiteral("A_Num"), QString(), 60, false, true},
                      {QStringLiteral("Note"), QString(), 200, false, true},
                      {QStringLiteral("Balance"), QString(), 45, false, true},
                      {QStringLiteral("Fiexd"), QString(), 45, false, true},
                      {QStringLiteral("Mandeh"), QString(), 120, false, true},
                      {QStringLiteral("Locked_User"), QString(), 70, false, true},
                      {QStringLiteral("Locked_Date"), QString(), 85, false, true}});
    const QString sumFormat = QStringLiteral("###,###,###,###,###,###,###.ريال");
    Grid->SetColumnSummaryFormat(QStringLiteral("T_BESTAN"), sumFormat);
    Grid->SetColumnSummaryFormat(QStringLiteral("T_BEDEH"), sumFormat);
    Grid->SetFooterVisible(true);
    Grid->SetEditable(true);   // the tick column alone
    // The grid is bound to the memory table, not to the query, so ticking changes local rows and
    // writes nothing to the voucher headers.
    Grid->SetDataSet(&List);
    // Ticked rows drawn apart.
    Grid->SetRowColours([](const db::DataSet& ds, int viewRow, QColor& background, QColor& text) {
        if (!db::ValueConv::AsBoolean(ds.ViewValue(viewRow, 0)))
            return false;
        background = QColor(255, 236, 179);
        text = QColor(Qt::black);
        return true;
    });
    v->addWidget(Grid, 1);
    NoteLabel = ui::Named(new QLabel(this), "NoteLabel");
    NoteLabel->setFrameShape(QFrame::StyledPanel);
    NoteLabel->setWordWrap(true);
    NoteLabel->setMinimumHeight(NoteLabel->fontMetrics().height() * 2 + 6);
    NoteLabel->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    v->addWidget(NoteLabel);
    // Keeps the note in step with the current row; an inactive or empty list clears it.
    List.AfterScroll = [this](db::DataSet& ds) {
        NoteLabel->setText(ds.Active() && !ds.IsEmpty() ? ds.FieldByName(u"Note").AsString().trimmed() : QString());
    };

    auto* b = new QHBoxLayout;
    BtnOk = ui::Named(new QPushButton(QStringLiteral("تایید"), this), "BtnOk");
    BtnBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), this), "BtnBack");
    b->addStretch(1);
    b->addWidget(BtnOk);
    b->addWidget(BtnBack);
    v->addLayout(b);
    resize(560, 420);
    hide();

    CxNum->installEventFilter(this);
    // textEdited fires for the user's typing and not for setText. The typed number is looked up in
    // M_Num, the number shown in the grid, whereas the picker returns A_Num. Text that is not an
    // integer, or a number not in the list, leaves the current row where it is.
    connect(CxNum, &QLineEdit::textEdited, this, [this](const QString& t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        if (ok && List.Active() && List.Locate(u"M_Num", n))
            Grid->SyncSelection();
    });
    // Connected to clicked rather than toggled: Load and ClearTicks reset the box with setChecked,
    // which must not start this pass over the rows.
    connect(CheckAll, &QCheckBox::clicked, this, [this](bool on) {
        if (!List.Active())
            return;
        List.CheckBrowseMode();
        // The pass moves the list's own cursor, so the row number is saved here and restored at
        // the end. Controls are switched off meanwhile so that the grid need not follow each step.
        const int at = List.RecNo();
        List.DisableControls();
        for (List.First(); !List.Eof(); List.Next()) {
            List.Edit();
            List.FieldByName(u"Sel").SetAsBoolean(on);
            List.Post();
        }
        List.SetRecNo(at);
        List.EnableControls();
    });
    connect(BtnOk, &QPushButton::clicked, this, &TVoucherPicker::confirm);
    connect(BtnBack, &QPushButton::clicked, this, [this] {
        hide();
        if (Back)
            Back();
    });
}

// Replaces the list with fresh rows, which arrive unticked because the query selects false for
// Sel; earlier ticks are gone after a successful load.
void TVoucherPicker::Load(int set, const QDate& from, const QDate& to)
{
    TryDatabase(QStringLiteral("S_Panel"), {}, [&] {
        Heads.Close();
        Heads.ParamByName(u"Set").SetAsInteger(set);
        // An invalid date becomes an extreme one instead of NULL, because a comparison with NULL
        // would match no voucher. The upper extreme, 1 January 9999, still leaves room for the day
        // the query adds.
        Heads.ParamByName(u"AzDate").SetAsDate(from.isValid() ? from : QDate(1, 1, 1));
        Heads.ParamByName(u"TaDate").SetAsDate(to.isValid() ? to : QDate(9999, 1, 1));
        Heads.Open();
        List.CopyFrom(Heads);
        Heads.Close();
    });
    CheckAll->setChecked(false);
    // List may be inactive if nothing has been loaded yet, hence the checks before its cursor and
    // fields are touched.
    if (List.Active() && !List.IsEmpty())
        List.First();
    NoteLabel->setText(List.Active() && !List.IsEmpty() ? List.FieldByName(u"Note").AsString().trimmed() : QString());
}

// Unticks in place without asking the server, so the loaded vouchers and the current row stay.
// Rows that are not ticked are skipped and need no edit.
void TVoucherPicker::ClearTicks()
{
    CheckAll->setChecked(false);
    if (!List.Active())
        return;
    List.CheckBrowseMode();
    const int at = List.RecNo();
    List.DisableControls();
    for (List.First(); !List.Eof(); List.Next())
        if (List.FieldByName(u"Sel").AsBoolean()) {
            List.Edit();
            List.FieldByName(u"Sel").SetAsBoolean(false);
            List.Post();
        }
    List.SetRecNo(at);
    List.EnableControls();
}

QList<qint64> TVoucherPicker::Ticked()
{
    QList<qint64> out;
    if (!List.Active())
        return out;
    // Called before the rows are read directly below, as in the other passes over List.
    List.CheckBrowseMode();
    const int sel = List.FieldByName(u"Sel").Index(), num = List.FieldByName(u"A_Num").Index();
    // Goes over all rows by index instead of moving the cursor, so the current row and the note do
    // not change. Keys come out in the table's row order.
    for (int i = 0; i < List.AllRowCount(); ++i)
        if (List.AllRow(i).value(sel).toBool())
            out << List.AllRow(i).value(num).toLongLong();
    return out;
}

// With nothing ticked the picker stays open after the message, so Confirmed never receives an
// empty list. The panel is hidden before the callback runs, and the ticks remain in List until
// ClearTicks or the next successful Load.
void TVoucherPicker::confirm()
{
    const QList<qint64> nums = Ticked();
    if (nums.isEmpty()) {
        ShowMsg(kMsgNoVoucherTicked);
        return;
    }
    hide();
    if (Confirmed)
        Confirmed(nums);
}

// Enter or Down in the number box moves to the grid, on the row the typed number has found.
// Returning true keeps the key from reaching the box or the window.
bool TVoucherPicker::eventFilter(QObject* o, QEvent* e)
{
    if (o == CxNum && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            Grid->setFocus();
            return true;
        }
    }
    return QFrame::eventFilter(o, e);
}

// Set 2 has its own right per class; any other set number falls back to the first set's right.
// Example: "TFRepTarazJari_KM" with set 2 reads FR_TarazJari_KM2. A class not listed here is
// refused, so a new trial balance needs its own branch.
bool TarazDovreeRight(const QString& form, int set)
{
    const bool two = set == 2;
    if (form == QStringLiteral("TFRepTarazDovree_GK"))
        return two ? UserAccess.FR_TarazDoree_GK2 : UserAccess.FR_TarazDovree_GK;
    if (form == QStringLiteral("TFRepTarazDovree_KM"))
        return two ? UserAccess.FR_TarazDoree_KM2 : UserAccess.FR_TarazDovree_KM;
    if (form == QStringLiteral("TFRepTarazDovree_MT"))
        return two ? UserAccess.FR_TarazDoree_MT2 : UserAccess.FR_TarazDovree_MT;
    if (form == QStringLiteral("TFRepTarazJari_GK"))
        return two ? UserAccess.FR_TarazJari_GK2 : UserAccess.FR_TarazJari_GK;
    if (form == QStringLiteral("TFRepTarazJari_KM"))
        return two ? UserAccess.FR_TarazJari_KM2 : UserAccess.FR_TarazJari_KM;
    if (form == QStringLiteral("TFRepTarazJari_MT"))
        return two ? UserAccess.FR_TarazJari_MT2 : UserAccess.FR_TarazJari_MT;
    return false;
}

TActionDef TarazOpening(const TTarazCall& call)
{
    TActionDef def;
    def.formClass = call.form;
    // Drops the leading T of the class: "TFRepTarazDovree_KM" is searched for as
    // "FRepTarazDovree_KM".
    def.findName = call.form.mid(1);
    def.find = TFindKind::Find;
    def.oneAtATime = kMsgTarazJariOneAtATime;
    const QString form = call.form;
    const int set = call.set;
    // Form and set are captured as copies because the check may run after the caller's TTarazCall
    // is gone. The right is read when the check runs, not when the definition is built.
    def.right = [form, set] { return TarazDovreeRight(form, set); };
    auto field = [](const char* name, const QVariant& value) {
        return TScreenStep{.kind = TScreenStep::Field, .target = QString::fromLatin1(name), .value = value};
    };
    auto text = [](const char* child, const QString& value) {
        return TScreenStep{.kind = TScreenStep::Text, .target = QString::fromLatin1(child), .value = value};
    };
    // InitForm comes last, so the voucher set, the account codes and the period labels are already
    // in place when it runs. The codes are trimmed on the way.
    def.steps = {field("Sanad_Kind", call.set), field("GAccCode", call.group.trimmed()),
                 field("KAccCode", call.koll.trimmed()), field("MAccCode", call.moein.trimmed()),
                 text("LB_AzDate", call.from), text("LB_TaDate", call.to),
                 {.kind = TScreenStep::Call, .target = QStringLiteral("InitForm")}};
    return def;
}
