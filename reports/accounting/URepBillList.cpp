/*
 * Shows the debtors' or the creditors' list, as BillListDebtors decides for the life of the
 * window. Compute runs dbo.usp_List_Hesab and copies its rows into the memory table RepBillList,
 * which the grid shows and where the ticks live; the query is closed again at once. The ticked
 * rows feed the footer, the SMS and the payment links, while the print and the chart read their
 * own data on the server. filling_ marks bulk writes to the table so that they don't refresh the
 * tick count row by row, and TEST_MOD asks for a new run before a print.
 */
#include "reports/accounting/URepBillList.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USecrets.h"
#include "core/USms.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "invoices/UInvoicePayLink.h"
#include "ledger/UAccountReport.h"
#include "parties/URepGuys.h"
#include "platform/db/Field.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/UPosCashierContext.h"
#include "reports/accounting/UListReport.h"
#include "reports/accounting/URepSoratHesabGuys.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kBillListNoteTitle = QStringLiteral("يادآوري :");
const QString kBillListMandehFormat = QStringLiteral("###,###,###,###,###,###,###.ريال");
const QString kBillListChart = QStringLiteral("CH_List.fr3");
// The party code's colours while the party has a note (14994175 as the colour's number).
const QColor kBillListNoteBack = QColor(0xFF, 0xCA, 0xE4);
const QColor kBillListNoteInk = QColor(128, 0, 0);

} // namespace

// One transport for the whole program, returned by reference so that it can be set from outside.
// SendPayLinks works on a copy, and a baseUrl set here takes precedence over FDM0's address.
net::TPayLinkTransport& BillListPayLinkTransport()
{
    static net::TPayLinkTransport t;
    return t;
}

// Builds either list and ends by computing it, so the window opens filled. Compute touches the
// grid and Chk_SelectAll and therefore has to come after all of the set-up.
TFRepBillList::TFRepBillList(QWidget* owner, const TBillListOpen& open) : TQxForm(owner), BillListDebtors(open.BillListDebtors)
{
    setObjectName(QStringLiteral("FRepBillList"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(BillListDebtors ? QStringLiteral("ليست بدهکاران") : QStringLiteral("ليست بستانکاران"));
    HelpContext = BillListDebtors ? 181215 : 181216;

    // Hidden, but still needed: EditNote and DrillDown take their font from it.
    Label7 = ui::Named(new QLabel(this), "Label7");
    Label7->setText(BillListDebtors ? QStringLiteral("اين گزارش ليست تمام اشخاص تجاري که بدهکار مي باشند را نمايش مي دهد.")
                                    : QStringLiteral("اين گزارش ليست تمام اشخاص تجاري که بستانکار مي باشند را نمايش مي دهد."));
    Label7->hide();

    Rg_AccKind = ui::Named(new ui::RadioGroup(QStringLiteral("انتخاب کد حساب "),
                                              {QStringLiteral("حساب بدهکار و بستانکار"), QStringLiteral("همه حساب های شخص")}, this),
                           "Rg_AccKind");
    // The values follow the order of the captions, index 0 being "ACC" and 1 "All". RepKind works
    // from the index, so a change of order has to be made there too.
    Rg_AccKind->SetValues({QStringLiteral("ACC"), QStringLiteral("All")});
    Rg_AccKind->SetItemIndex(0);
    Chk_Aghsat = ui::Named(new QCheckBox(QStringLiteral("اعمال اقساط در صورتحساب"), this), "Chk_Aghsat");
    P_SelectAll = ui::Named(new QFrame(this), "P_SelectAll");
    P_SelectAll->setFrameShape(QFrame::StyledPanel);
    P_SelectAll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* sl = new QHBoxLayout(P_SelectAll);
    Chk_SelectAll = ui::Named(new QCheckBox(kBillListSelectAll, P_SelectAll), "Chk_SelectAll");
    sl->addWidget(Chk_SelectAll);
    // clicked and not toggled: setChecked doesn't emit it, so Compute and SelectAll can set the
    // box without starting SelectAll again.
    connect(Chk_SelectAll, &QCheckBox::clicked, this, &TFRepBillList::SelectAll);
    // Neither setting reloads the list; both mark it as outdated, and the rows stay until F5 or a
    // print.
    connect(Rg_AccKind, &ui::RadioGroup::Changed, this, [this] { TEST_MOD = true; });
    connect(Chk_Aghsat, &QCheckBox::toggled, this, [this] { TEST_MOD = true; });

    // The rows: the procedure's columns and the tick, posted at once.
    MsReport.SetConnection(&FDM1->MSConnection1);
    MsReport.SetSQL(QStringLiteral("SELECT * FROM dbo.usp_List_Hesab(CAST(:List_Kind AS integer), CAST(:RepKind AS text), "
                                   "CAST(:BillWithAghsat AS integer))"));
    RepBillList.setObjectName(QStringLiteral("RepBillList"));
    // The order of these nine fields is a contract with loadRows, which appends its values by
    // position. A field added here needs its value at the same place there.
    for (auto [name, k] : std::initializer_list<std::pair<const char*, db::FieldKind>>{
             {"G_Code", db::FieldKind::String}, {"G_Name", db::FieldKind::String}, {"Tel", db::FieldKind::String},
             {"mobile", db::FieldKind::String}, {"Addr", db::FieldKind::String}, {"mandeh", db::FieldKind::Numeric},
             {"NOTE", db::FieldKind::String}, {"NoteSet", db::FieldKind::Boolean}, {"Chk", db::FieldKind::Boolean}})
        RepBillList.AddField(QString::fromLatin1(name), k);
    RepBillList.CreateTable();
    // A tick made in the grid arrives here once its row is posted, and the caption and footer
    // follow it. During loadRows and SelectAll filling_ holds this back.
    RepBillList.AfterPost = [this](db::DataSet&) {
        if (!filling_)
            updateTickCaption();
    };

    cxGrid3 = ui::Named(new grid::GridView(this), "cxGrid3");
    // Both lists have the same object name, so the two layout names keep a change made in one from
    // altering the other.
    cxGrid3->SetLayoutName(objectName(), BillListDebtors ? QStringLiteral("cxGrid3_True") : QStringLiteral("cxGrid3_False"));
    cxGrid3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid3->SetFilterRowVisible(true);
    cxGrid3->SetEditable(true);
    cxGrid3->SetDataSet(&RepBillList);
    cxGrid3->SetColumns({{QStringLiteral("NOTE"), QStringLiteral("شرح"), 100, true, true},
                         {QStringLiteral("Chk"), QStringLiteral("انتخاب"), 45, true, false, grid::SummaryKind::Count},
                         {QStringLiteral("Tel"), QStringLiteral("تلفن"), 85, true, true},
                         {QStringLiteral("mobile"), QStringLiteral("تلفن همراه "), 90, true, true},
                         {QStringLiteral("Addr"), QStringLiteral("آدرس"), 230, true, true, grid::SummaryKind::Count},
                         {QStringLiteral("mandeh"), QStringLiteral("مانده حساب"), 110, true, true, grid::SummaryKind::Sum, kBillListMandehFormat},
                         {QStringLiteral("G_Name"), QStringLiteral("نام شخص"), 120, true, true},
                         {QStringLiteral("G_Code"), QStringLiteral("کد شخص"), 60, true, true},
                         {QStringLiteral("NoteSet"), QString(), 0, false, true}});
    cxGrid3->SetFooterVisible(true);
    // The column's own count would include unticked rows; this function shows the number of ticked
    // ones in its place.
    cxGrid3->SetSummaryFunction(QStringLiteral("Chk"), [this](const db::DataSet&) {
        return QVariant(QStringLiteral("تعداد انتخاب : ") + QString::number(TickedCount()));
    });
    // The debtors' footer shows the sum of the ticked balances under the address. The creditors'
    // list has no ticks to sum, so the count set for that column is taken away.
    if (BillListDebtors)
        cxGrid3->SetSummaryFunction(QStringLiteral("Addr"), [this](const db::DataSet&) {
            return QVariant(QStringLiteral("جمع رکوردهای انتخابی : ") + CurrToGroupedStr(TickedSum()) + QStringLiteral(" ریال"));
        });
    else
        cxGrid3->SetColumnSummary(QStringLiteral("Addr"), grid::SummaryKind::None);
    // Reads the row being painted through the view and not the current record, as painting must
    // not move the table's cursor.
    auto noted = [](const db::DataSet& ds, int row) { return ds.ViewValue(row, ds.FieldByName(u"NoteSet").Index()).toBool(); };
    cxGrid3->SetCellBackground([noted](const db::DataSet& ds, int row, const db::Field& f) {
        // An invalid colour stands for no colour of our own; the party code is the one column that
        // is coloured here.
        if (f.FieldName().compare(u"G_Code", Qt::CaseInsensitive) != 0)
            return QColor();
        return noted(ds, row) ? kBillListNoteBack : QColor(Qt::white);
    });
    cxGrid3->SetCellTextColour([noted](const db::DataSet& ds, int row, const db::Field& f) {
        return f.FieldName().compare(u"G_Code", Qt::CaseInsensitive) == 0 && noted(ds, row) ? kBillListNoteInk : QColor();
    });
    cxGrid3->SetExportName([this] { return windowTitle(); });
    cxGrid3->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    InstallSaveLayoutMenu(this, cxGrid3);
    connect(cxGrid3, &QAbstractItemView::doubleClicked, this, [this] { DrillDown(); });
    // Lets eventFilter see the grid's keys before the grid does.
    cxGrid3->installEventFilter(this);
    // The note column's ellipsis button, on the current row's note cell.
    auto* ellipsis = ui::Named(new QToolButton(cxGrid3->viewport()), "B_NoteEllipsis");
    ellipsis->setText(QStringLiteral("…"));
    // Keeps the keyboard focus in the grid when the button is pressed.
    ellipsis->setFocusPolicy(Qt::NoFocus);
    ellipsis->hide();
    connect(ellipsis, &QToolButton::clicked, this, &TFRepBillList::EditNote);
    // Puts the button at the left edge of the current row's note cell, as wide as the cell is high
    // but at most 22 pixels: a row 18 high gives 18, a row 30 high gives 22. With no current row,
    // no note column or an empty table it is hidden.
    auto place = [this, ellipsis] {
        const int col = cxGrid3->ModelColumn(QStringLiteral("NOTE"));
        const QModelIndex i = cxGrid3->currentIndex();
        const QRect cell = i.isValid() && col >= 0 ? cxGrid3->visualRect(i.siblingAtColumn(col)) : QRect();
        if (!cell.isValid() || RepBillList.IsEmpty()) {
            ellipsis->hide();
            return;
        }
        const int w = qMin(cell.height(), 22);
        ellipsis->setGeometry(cell.left(), cell.top(), w, cell.height());
        ellipsis->show();
        ellipsis->raise();
    };
    // The button is a plain child of the viewport and doesn't follow the cells by itself. These
    // connections place it again after a change of current cell, a resized or moved column, a
    // scroll or a model reset; without one of them it would stay over the wrong cell.
    connect(cxGrid3->selectionModel(), &QItemSelectionModel::currentChanged, this, place);
    connect(cxGrid3->horizontalHeader(), &QHeaderView::sectionResized, this, place);
    connect(cxGrid3->horizontalHeader(), &QHeaderView::sectionMoved, this, place);
    connect(cxGrid3->horizontalScrollBar(), &QScrollBar::valueChanged, this, place);
    connect(cxGrid3->verticalScrollBar(), &QScrollBar::valueChanged, this, place);
    connect(cxGrid3->model(), &QAbstractItemModel::modelReset, this, place);

    // Made before the strip, which receives it as an extra widget to stand after the print button.
    B_Sms = ui::Named(new QToolButton(this), "B_Sms");
    const TListReportButtons buttons = NewListReportButtons(
        this, [this] { Compute(); }, [this] { PrintReport(); }, [this] { return cxGrid3; }, {B_Sms});
    B_Compute = buttons.compute;
    B_Compute->setText(QStringLiteral("محاسبه مقادیر   F5"));
    B_Print = buttons.print;
    B_Back = buttons.back;
    // The chart joins the print button's menu, below a separator, if the button has one.
    if (QMenu* m = B_Print->menu()) {
        m->addSeparator();
        QAction* chart = m->addAction(QStringLiteral("نمايش نموداري گزارش"));
        chart->setObjectName(QStringLiteral("N_Chart"));
        connect(chart, &QAction::triggered, this, &TFRepBillList::ShowChart);
    }
    B_Sms->setText(QStringLiteral("ارسال پيامک"));
    // A press on the button itself sends the debt SMS, and its arrow opens the menu with the
    // payment links.
    B_Sms->setPopupMode(QToolButton::MenuButtonPopup);
    B_Sms->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* smsMenu = new QMenu(B_Sms);
    N_PayLink = smsMenu->addAction(QStringLiteral("ارسال پیامک لینک پرداخت"));
    N_PayLink->setObjectName(QStringLiteral("N_PayLink"));
    B_Sms->setMenu(smsMenu);
    connect(B_Sms, &QToolButton::clicked, this, &TFRepBillList::SendSms);
    connect(N_PayLink, &QAction::triggered, this, &TFRepBillList::SendPayLinks);
    // The SMS service sends the texts: nothing to press until it is registered. The payment
    // links need the gateway's option and an active account.
    B_Sms->setEnabled(SmsToAllAvailable() || (CompanyOptions().Send_PGatewayLink && CompanyOptions().PGetWayActiveID > 0));
    // With the gateway alone available the button is enabled so that this item can be reached; a
    // press on its main part then ends in SendSms's first test.
    N_PayLink->setVisible(CompanyOptions().Send_PGatewayLink && CompanyOptions().PGetWayActiveID > 0);

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Rg_AccKind);
    top->addWidget(Chk_Aghsat);
    top->addStretch(1);
    top->addWidget(P_SelectAll, 0, Qt::AlignTop);
    root->addLayout(top);
    root->addWidget(Label7);
    root->addWidget(cxGrid3, 1);
    root->addLayout(buttons.layout);

    // The creditors' list: no SMS, no ticks and no ticked rows' sum.
    if (!BillListDebtors) {
        B_Sms->hide();
        P_SelectAll->hide();
        cxGrid3->SetColumnVisible(QStringLiteral("Chk"), false);
    }
    // The layout is restored when all columns exist. It may bring the tick column back, which is
    // why the creditors' list hides that column once more afterwards.
    cxGrid3->RestoreLayout();
    if (!BillListDebtors)
        cxGrid3->SetColumnVisible(QStringLiteral("Chk"), false);
    resize(1000, 600);
    Compute();
}

// The balloon was given this window as parent. Deleting it here is sound, because a Qt child
// leaves its parent's list when it is destroyed and so isn't deleted twice.
TFRepBillList::~TFRepBillList() { delete FactorAssist; }

QString TFRepBillList::RepKind() const { return Rg_AccKind->ItemIndex() == 1 ? QStringLiteral("All") : QStringLiteral("ACC"); }

int TFRepBillList::BillWithAghsat() const { return Chk_Aghsat->isChecked() ? 1 : 0; }

// Reloads the list from the server. Rows are written anew and unticked, so a recomputation drops
// the user's ticks; the current party is remembered by code and found again if it is still listed.
void TFRepBillList::Compute()
{
    const QString code = currentCode();
    TryDatabase(objectName(), kMsgDbError, [this] {
        MsReport.Close();
        MsReport.ParamByName(u"List_Kind").SetAsInteger(ListKind());
        MsReport.ParamByName(u"RepKind").SetAsString(RepKind());
        MsReport.ParamByName(u"BillWithAghsat").SetAsInteger(BillWithAghsat());
        MsReport.Open();
        loadRows();
        // The rows are in memory by now, so the query needn't stay open while the window does.
        MsReport.Close();
    });
    TEST_MOD = false;
    // loadRows leaves the cursor on the first row, and that is where it stays when the list was
    // empty before.
    if (!code.isEmpty())
        RepBillList.Locate(u"G_Code", code);
    cxGrid3->SyncSelection();
    {
        // No row is ticked after a load, so the box and its caption go back to their starting
        // state. The blocker keeps the box's signals from any listener meanwhile.
        const QSignalBlocker quiet(Chk_SelectAll);
        Chk_SelectAll->setChecked(false);
    }
    Chk_SelectAll->setText(kBillListSelectAll);
    const int name = cxGrid3->ModelColumn(QStringLiteral("G_Name"));
    // The range test keeps Qt from being asked for a header section that doesn't exist.
    if (name >= 0 && name < cxGrid3->horizontalHeader()->count())
        cxGrid3->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
}

void TFRepBillList::loadRows()
{
    // The flag and the disabled controls keep the caption and the grid from following each
    // appended row.
    filling_ = true;
    RepBillList.DisableControls();
    RepBillList.EmptyTable();
    // The fields are looked up once, ahead of the loop; the references serve while MsReport stays
    // open, which Compute sees to.
    const db::Field &code = MsReport.FieldByName(u"G_Code"), &gName = MsReport.FieldByName(u"G_Name"),
                    &tel = MsReport.FieldByName(u"Tel"), &mobile = MsReport.FieldByName(u"mobile"),
                    &addr = MsReport.FieldByName(u"Addr"), &mandeh = MsReport.FieldByName(u"mandeh"),
                    &note = MsReport.FieldByName(u"NOTE");
    // The values stand in the order of the constructor's field list. The last two are derived
    // here: NoteSet is true when the server's note isn't null, and Chk starts false.
    for (MsReport.First(); !MsReport.Eof(); MsReport.Next())
        RepBillList.AppendRecord({code.AsString(), gName.AsString(), tel.AsString(), mobile.AsString(), addr.AsString(),
                                  QVariant::fromValue(mandeh.AsCurrency()), note.AsString(), !note.IsNull(), false});
    RepBillList.First();
    RepBillList.EnableControls();
    filling_ = false;
}

// Gives an empty text when the table is closed or has no row; callers take that as having no
// current party.
QString TFRepBillList::currentCode() const
{
    return RepBillList.Active() && !RepBillList.IsEmpty() ? RepBillList.FieldByName(u"G_Code").AsString().trimmed() : QString();
}

// Collects the ticked rows as view indexes, in view order. They are positions and not keys, so use
// them before the table is sorted, filtered or reloaded.
QList<int> TFRepBillList::TickedRows() const
{
    QList<int> out;
    if (!RepBillList.Active())
        return out;
    const int chk = RepBillList.FieldByName(u"Chk").Index();
    for (int i = 0; i < RepBillList.ViewRowCount(); ++i)
        if (db::ValueConv::AsBoolean(RepBillList.ViewValue(i, chk)))
            out << i;
    return out;
}

int TFRepBillList::TickedCount() const { return int(TickedRows().size()); }

Currency TFRepBillList::TickedSum() const
{
    Currency sum;
    // The -1 for a closed table is never used as a column, since TickedRows is empty in that case
    // and the loop doesn't run.
    const int m = RepBillList.Active() ? RepBillList.FieldByName(u"mandeh").Index() : -1;
    for (int i : TickedRows())
        sum = sum + db::ValueConv::AsCurrency(RepBillList.ViewValue(i, m));
    return sum;
}

void TFRepBillList::updateTickCaption()
{
    // With three rows ticked the caption starts with "(3)". The footer's count and sum come from
    // functions, so they need a repaint to be worked out again; the footer may be absent.
    Chk_SelectAll->setText(u'(' + QString::number(TickedCount()) + u')' + QStringLiteral(" رکورد های انتخاب شده"));
    cxGrid3->viewport()->update();
    if (QWidget* f = cxGrid3->Footer())
        f->update();
}

// Ticks or clears the rows by an edit and a post for each, after ending any edit the user has
// open, so that the loop starts from a settled row.
void TFRepBillList::SelectAll(bool on)
{
    RepBillList.CheckBrowseMode();
    if (!RepBillList.Active())
        return;
    const QString code = currentCode();
    // Without the flag each post would call updateTickCaption, which goes through the whole list:
    // 500 rows would cost 500 passes of 500 rows.
    filling_ = true;
    RepBillList.DisableControls();
    for (RepBillList.First(); !RepBillList.Eof(); RepBillList.Next()) {
        RepBillList.Edit();
        RepBillList.FieldByName(u"Chk").SetValue(on);
        RepBillList.Post();
    }
    // The cursor returns to the user's row while the controls are still disabled, so the grid
    // doesn't show the loop's movement.
    if (!code.isEmpty())
        RepBillList.Locate(u"G_Code", code);
    RepBillList.EnableControls();
    filling_ = false;
    {
        const QSignalBlocker quiet(Chk_SelectAll);
        Chk_SelectAll->setChecked(on);
    }
    if (on)
        Chk_SelectAll->setText(u'(' + QString::number(RepBillList.RecordCount()) + u')' + QStringLiteral(" رکورد های انتخاب شده"));
    else
        Chk_SelectAll->setText(kBillListSelectAll);
    // Needed because the loop moved the cursor: the grid's selection is brought back in line with
    // the table, and the cells are repainted with the new ticks.
    cxGrid3->SyncSelection();
    cxGrid3->viewport()->update();
}

// Edits the current party's note and reloads the list, so the ticks are lost after a successful
// save. A cancelled prompt changes nothing, while a text that the user emptied is still written.
void TFRepBillList::EditNote()
{
    RepBillList.CheckBrowseMode();
    // The code is taken before the prompt opens, so the note goes to the party that was current
    // when the user asked.
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    QString note = RepBillList.FieldByName(u"NOTE").AsString();
    if (!InputQueryText(Label7->font(), kMsgBillListNoteCaption, kMsgBillListNotePrompt, note, note))
        return;
    // The party's note is written by its procedure, under the list's right on the server.
    const bool ok = TryDatabase(objectName(), kMsgDbError, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.Set_Guy_Note($1, $2)"), {code, note});
    });
    // After a failed write the list stays as it is, ticks included.
    if (ok)
        Compute();
}

// Serves the double click and the keypad plus. On the party code of a row with a non-blank note it
// shows the note in a balloon; anywhere else, or without a note, it opens the party's statement.
void TFRepBillList::DrillDown()
{
    RepBillList.CheckBrowseMode();
    if (cxGrid3->CurrentField().compare(u"G_Code", Qt::CaseInsensitive) == 0 && !RepBillList.IsEmpty()) {
        const QString note = RepBillList.FieldByName(u"NOTE").AsString();
        if (!note.trimmed().isEmpty()) {
            // The former balloon goes first, so the window has at most one.
            delete FactorAssist;
            FactorAssist = new TNoteBalloon(this);
            FactorAssist->setFont(Label7->font());
            // The cell's rectangle is in viewport coordinates and the balloon is placed relative
            // to the grid, hence the mapping. Without a visible cell the middle of the grid
            // serves: a grid of 800 by 400 gives (400, 200).
            const QRect cell = cxGrid3->visualRect(cxGrid3->currentIndex());
            const QPoint at = cell.isValid() ? cxGrid3->viewport()->mapTo(cxGrid3, cell.center())
                                             : QPoint(cxGrid3->width() / 2, cxGrid3->height() / 2);
            FactorAssist->ShowBalloon(kBillListNoteTitle, note, cxGrid3, at);
            return;
        }
    }
    if (!RepBillList.Active() || RepBillList.IsEmpty())
        return;
    // The retail edition asks the cashier's party-statement permission, the others FR_Bill_G.
    const bool retail = Edition() == u"RAVUDU";
    if (retail ? !PosCashierContext.Can(TCapability::R_PartyStatement) : !UserAccess.FR_Bill_G) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    // A dispatcher set on this window takes precedence over the program's common opener. With
    // neither, or when the statement's screen isn't registered, the double click does nothing.
    TScreenOpener* opener = Dispatcher ? Dispatcher : ScreenOpener();
    if (!opener || !IsFormRegistered(kPartyStatementScreen))
        return;
    TActionDef def = PartyStatementOpening({.code = currentCode(),
                                            .name = RepBillList.FieldByName(u"G_Name").AsString().trimmed(), .choose = true});
    // The retail edition gives the opening the same permission test that was just passed, as a
    // function the opener can ask again.
    if (retail)
        def.right = [] { return PosCashierContext.Can(TCapability::R_PartyStatement); };
    opener->OpenScreen(def);
}

// Sends one debt text to each ticked debtor with a usable mobile number. It works in stages: the
// template, the recipients, their print titles and then the texts. A database failure in one of
// the two reads ends the whole run before anything is sent.
void TFRepBillList::SendSms()
{
    if (!BillListDebtors || !SmsToAllAvailable())
        return;
    QString pattern;
    if (!TryDatabase(objectName(), kMsgDbError, [&] {
            // The template is the first settings row by R_ID. No row, a null and a blank text all
            // end up as an empty pattern and give the message below.
            pattern = FDM1->MSConnection1
                          .ExecScalar(QStringLiteral("SELECT Rpt_BedehList_SmsText FROM dbo.Options_SMS_AutoSend ORDER BY R_ID LIMIT 1"))
                          .toString()
                          .trimmed();
        }))
        return;
    if (pattern.isEmpty()) {
        ShowMsg(kMsgBillListNoTemplate);
        return;
    }
    RepBillList.CheckBrowseMode();
    if (!RepBillList.Active() || RepBillList.IsEmpty()) {
        ShowMsg(kMsgBillListNoRecipient);
        return;
    }
    const int code = RepBillList.FieldByName(u"G_Code").Index(), name = RepBillList.FieldByName(u"G_Name").Index(),
              mob = RepBillList.FieldByName(u"mobile").Index(), bal = RepBillList.FieldByName(u"mandeh").Index();
    QList<int> rows;
    QStringList codes;
    // Ticked rows whose number is blank or refused by CheckMobileNumber are passed over without a
    // message. rows and codes grow together, so the same index means the same party in both.
    for (int i : TickedRows()) {
        const QString mobile = RepBillList.ViewValue(i, mob).toString().trimmed();
        if (mobile.isEmpty() || !CheckMobileNumber(mobile))
            continue;
        rows << i;
        codes << RepBillList.ViewValue(i, code).toString().trimmed();
    }
    if (rows.isEmpty()) {
        ShowMsg(kMsgBillListNoRecipient);
        return;
    }
    // The print titles of the recipients, in one read.
    QHash<QString, QString> titles;
    // The codes travel as one PostgreSQL array: 101 and 205 become {101,205}. One query then
    // serves any number of recipients.
    if (!TryDatabase(objectName(), kMsgDbError, [&] {
            const auto r = FDM1->MSConnection1
                               .Execute(QStringLiteral("SELECT Guy_Code::text, Print_Title::text FROM dbo.Guys WHERE Guy_Code = ANY ($1::text[])"),
                                        {QStringLiteral("{") + codes.join(u',') + u'}'})
                               .rows;
            for (const auto& t : r)
                titles.insert(t.at(0).toString().trimmed(), t.at(1).toString().trimmed());
        }))
        return;
    QStringList numbers, texts;
    // Read once, so all texts of a run carry the same date, even across midnight.
    const QString today = DateToFarsiStr(sys::Clock::Today());
    for (int k = 0; k < rows.size(); ++k) {
        const int i = rows.at(k);
        TDebtSmsValues v;
        const QString title = titles.value(codes.at(k));
        // A party without a print title, or not found in dbo.Guys, is addressed by its name in the
        // list.
        v.name = title.isEmpty() ? RepBillList.ViewValue(i, name).toString().trimmed() : title;
        v.date = today;
        v.balance = db::ValueConv::AsCurrency(RepBillList.ViewValue(i, bal));
        v.company = FDM0 ? FDM0->Co_Name.trimmed() : QString();
        v.telephone = FDM0 ? FDM0->Co_Tel.trimmed() : QString();
        numbers << RepBillList.ViewValue(i, mob).toString().trimmed();
        texts << ExpandDebtSmsText(pattern, v);
    }
    // Numbers and texts are matched by position, which is why the loop adds one to each list on
    // every pass.
    if (SendSmsToAll(numbers, texts))
        ShowMsg(kMsgBillListSmsSent);
}

// Makes the invoice number of a payment link: the party's code followed by 14 digits, eight for
// the date and six for the time, so that 14:03:09 ends it with 140309. The code keeps parties
// handled within the same second apart.
QString TFRepBillList::PayLinkReference(const QString& code, const QDateTime& at)
{
    // The date and time as "YYYY/MM/DD hh:mm:ss" (Solar), its "/" and ":" and first blank taken out.
    QString stamp = (DateToFarsiStr(at.date()) + u' ' + at.time().toString(QStringLiteral("hh:mm:ss"))).left(19);
    stamp.remove(u'/');
    stamp.remove(u':');
    const int blank = stamp.indexOf(u' ');
    if (blank >= 0)
        stamp.remove(blank, 1);
    return code.trimmed() + stamp;
}

// Asks the gateway for a payment link for each ticked debtor with a usable mobile number, after
// the user has agreed. The option and the active account are tested here as well, so the method
// doesn't depend on the menu item being hidden.
void TFRepBillList::SendPayLinks()
{
    if (!BillListDebtors || !CompanyOptions().Send_PGatewayLink || CompanyOptions().PGetWayActiveID <= 0)
        return;
    if (AskMsg(kMsgPayLinkAsk, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    RepBillList.CheckBrowseMode();
    const int code = RepBillList.FieldByName(u"G_Code").Index(), name = RepBillList.FieldByName(u"G_Name").Index(),
              mob = RepBillList.FieldByName(u"mobile").Index(), bal = RepBillList.FieldByName(u"mandeh").Index();
    QList<int> rows;
    for (int i : TickedRows()) {
        const QString mobile = RepBillList.ViewValue(i, mob).toString().trimmed();
        if (!mobile.isEmpty() && CheckMobileNumber(mobile))
            rows << i;
    }
    // Comes before the password is opened, so a run without recipients never asks for it.
    if (rows.isEmpty())
        return;
    // The gateway's password, opened for the list's right only to send; never shown or logged.
    const std::optional<QString> pass = OpenPayLinkPassword(objectName(), kRightDebtorsList);
    if (!pass)
        return;
    // A copy, so that filling in the address leaves the shared transport as it was. If both are
    // empty the address stays empty.
    net::TPayLinkTransport t = BillListPayLinkTransport();
    if (t.baseUrl.isEmpty() && FDM0)
        t.baseUrl = FDM0->PayLinkServiceURL;
    // One request and one message per party: three recipients give three messages, and a failure
    // for one doesn't stop the rest.
    for (int i : rows) {
        net::TPayLinkRequest r;
        r.PayLinkName = CompanyOptions().PayLinkName;
        r.UserName = CompanyOptions().PayLinkUserName;
        r.Password = *pass;
        r.InvoiceNo = PayLinkReference(RepBillList.ViewValue(i, code).toString(), sys::Clock::Now());
        r.CustomerName = RepBillList.ViewValue(i, name).toString().trimmed();
        r.MobileNo = RepBillList.ViewValue(i, mob).toString().trimmed();
        r.Amount = db::ValueConv::AsCurrency(RepBillList.ViewValue(i, bal));
        QString result, message, error;
        const bool sent = net::SendPayLinkRequest(t, r, result, message, &error);
        r.Password.fill(u'\0');
        if (sent)
            ShowMsg(kMsgPayLinkSent);
        else if (!error.isEmpty())
            ShowMsg(net::PayLinkErrorText(error));
        else
            ShowMsg(!message.trimmed().isEmpty() && message.trimmed() != u"0" ? message : kMsgPayLinkFailed);
    }
}

// Prints through the group's template, which gets the window's settings and reads the list itself.
// The memory table merely decides whether there is anything to print, so ticks don't influence the
// result.
void TFRepBillList::PrintReport()
{
    if (TEST_MOD)
        Compute();
    report::Report* r = LoadListReport(RepBillList.Active() && RepBillList.ViewRowCount() > 0, QStringLiteral("RepList"));
    if (!r)
        return;
    // The list goes as a text, "0" for debtors and "1" for creditors, and the account kind in the
    // template's own spelling, "ALL" or "Acc", which differs from what RepKind returns.
    const auto set = ReportQueryParams(*r, QStringLiteral("MS_ListKind"));
    set(QStringLiteral("List_Kind"), BillListDebtors ? QStringLiteral("0") : QStringLiteral("1"));
    set(QStringLiteral("repkind"), RepKind() == u"All" ? QStringLiteral("ALL") : QStringLiteral("Acc"));
    set(QStringLiteral("billwithaghsat"), BillWithAghsat());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// The chart has a fixed template, so no choice is offered. It neither recomputes the window nor
// checks for rows, and of the window's settings it receives just which list this is.
void TFRepBillList::ShowChart()
{
    if (!FDM1->LoadReport(kBillListChart))
        return;
    ReportQueryParams(FDM1->frxReport1, QStringLiteral("MS_ListKind"))(QStringLiteral("List"),
                                                                       BillListDebtors ? QStringLiteral("0") : QStringLiteral("1"));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

bool TFRepBillList::eventFilter(QObject* o, QEvent* e)
{
    if (o == cxGrid3 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // The keypad's plus acts as a double click, and returning true keeps the grid from
        // handling it too. The plus of the main keyboard has no keypad modifier and goes on to the
        // grid.
        if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            DrillDown();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterBillListScreen()
{
    // One class serves both lists: the name the screen is opened by selects the TBillListOpen
    // handed to the constructor.
    RegisterScreen<TFRepBillList, TBillListOpen>(QStringLiteral("TFRepBillList"),
                                                 {{"RepListBedehKaran", {.BillListDebtors = true}},
                                                  {"RepListBestankaran", {.BillListDebtors = false}}});
}
