/*
 * Shows the voucher articles that carry the link number of one action, lets a user with the
 * editing flag change an article's description, and prints the voucher. Prepare stores the
 * action's kind, number and link, and the other methods work from those fields and from
 * MsArticles, so it has to run first. The button, F2 and a double click in the grid all lead to
 * EditNote, which writes to the database and then has openArticles read the list again.
 */
#include "ledger/UReviewActionsSanad.h"
#include "core/URecord.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The description of one article, by its ID.
const TOperation kEditNote{
    .statement = QStringLiteral("UPDATE dbo.Sanad SET NOTE = :NOTE WHERE ID = :ID"),
    .args = {"NOTE", "ID"},
    .error = kMsgDbError,
    .errorDetail = true,
};

} // namespace

// Kinds count from 1 and the array from 0, so the range is tested before indexing; a kind below 1
// or above 15 gives an empty title. Kind 5 with number 12 takes titles[4] and puts 12 in place of
// %d. Position decides the kind, so the order of the texts must not change.
QString ReviewActionTitle(int kind, int number)
{
    static const char* const titles[] = {
        "مشاهده سند مربوط به فاکتور فروش شماره %d",
        "مشاهده سند مربوط به فاکتور خريد شماره %d",
        "مشاهده سند مربوط به فاکتور برگشت از فروش شماره %d",
        "مشاهده سند مربوط به فاکتور برگشت از خريد شماره %d",
        "مشاهده سند مربوط به دريافت وجه شماره %d",
        "مشاهده سند مربوط به پرداخت وجه شماره %d",
        "مشاهده سند مربوط به تغيير وضعيت اسناد دريافتي شماره %d",
        "مشاهده سند مربوط به تغيير وضعيت اسناد پرداختي شماره %d",
        "مشاهده سند مربوط به فاکتور فروش خدمات شماره %d",
        "مشاهده سند مربوط به فاکتور خريد خدمات شماره %d",
        "مشاهده سند مربوط به فاکتور خرده فروشي شماره %d",
        "مشاهده سند مربوط به فاکتور مصرف شماره %d",
        "مشاهده سند مربوط به فاکتور ضايعات شماره %d",
        "مشاهده سند مربوط به فاکتور کسري شماره %d",
        "مشاهده سند مربوط به اعمال تغييرات بر روي داريي هاي ثابت فروش شماره %d",
    };
    if (kind < 1 || kind > int(std::size(titles)))
        return {};
    return QString::fromUtf8(titles[kind - 1]).replace(QStringLiteral("%d"), QString::number(number));
}

TFReviewActionSanad::TFReviewActionSanad(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FReviewActionSanad"));
    setWindowTitle(QStringLiteral("مشاهده سند حسابداري مر بوط به عمليات"));
    setLayoutDirection(Qt::RightToLeft);
    resize(920, 460);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    L_Title = ui::Named(new QLabel(this), "L_Title");
    QFont tf = L_Title->font();
    tf.setBold(true);
    L_Title->setFont(tf);
    top->addWidget(L_Title);
    top->addStretch();
    L_Date = ui::Named(new QLabel(QStringLiteral("تاريخ سند :"), this), "L_Date");
    top->addWidget(L_Date);
    root->addLayout(top);

    MsArticles.SetConnection(&company());
    // The join leaves out an article whose code has no row in Accounting_Code. ID as the last sort
    // key makes the order definite, which matters because openArticles takes the voucher date from
    // the first row.
    MsArticles.SetSQL(QStringLiteral(
        "SELECT s.ID, s.Num, s.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, s.BEDEH, s.BESTAN, s.NOTE, s.Comment, s.Edit_FLag, "
        "s.ExpenseCenter, s.Auto_Create, s.Type, s.Act_Code, dbo.pdate(s.tarikh) AS S_Date, "
        "to_char(s.tarikh, 'HH24:MI:SS') AS S_Time FROM dbo.Sanad s JOIN dbo.Accounting_Code a ON a.Acc_Code = s.Acc_Code "
        "WHERE s.Act_Code = CAST(:LinkId AS bigint) ORDER BY s.Type, s.Acc_Code, s.ID"));
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حسابداري"), 110, true, true},
                      {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 160, true, true},
                      {QStringLiteral("NOTE"), QStringLiteral("شرح سند"), 210, true, true},
                      {QStringLiteral("BEDEH"), QStringLiteral("بدهکار"), 110, true, true, grid::SummaryKind::Sum, kRialSumFormat},
                      {QStringLiteral("BESTAN"), QStringLiteral("بستانکار"), 110, true, true, grid::SummaryKind::Sum, kRialSumFormat},
                      {QStringLiteral("S_Date"), QStringLiteral("تاريخ"), 80, true, true},
                      {QStringLiteral("S_Time"), QStringLiteral("ساعت"), 65, true, true}});
    Grid->SetFooterVisible(true);
    Grid->SetDataSet(&MsArticles);
    // Two filters are needed: key presses arrive at the grid itself, mouse events at its viewport.
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    root->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout;
    B_Note = ui::Named(new QToolButton(this), "B_Note");
    B_Note->setText(QStringLiteral("…"));
    B_Note->setToolTip(QStringLiteral("شرح سند"));
    // Stays hidden until Prepare has looked at CanEditSanad.
    B_Note->setVisible(false);
    buttons->addWidget(B_Note);
    buttons->addStretch();
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ    Ctrl+P"), this), "B_Print");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "B_Back");
    for (QPushButton* b : {B_Print, B_Back}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(B_Note, &QToolButton::clicked, this, &TFReviewActionSanad::EditNote);
    connect(B_Print, &QPushButton::clicked, this, &TFReviewActionSanad::Print);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
}

void TFReviewActionSanad::Show_ReViewActionSanad(int kind, int number, double linkId)
{
    Prepare(kind, number, linkId);
    ui::ExecModal(*this);
}

// Can be called without the modal loop to load the dialog. The fields have to be set before
// openArticles, which reads FLinkId. Each call replaces the title, the button's state and the
// list.
void TFReviewActionSanad::Prepare(int kind, int number, double linkId)
{
    FActionKind = kind;
    FActionNu = number;
    FLinkId = linkId;
    L_Title->setText(ReviewActionTitle(kind, number));
    B_Note->setVisible(CanEditSanad);
    openArticles();
}

void TFReviewActionSanad::openArticles()
{
    // Stays empty when there is no article or the reading fails. The label is rebuilt in either
    // case, so the date of an earlier action does not remain.
    QString date;
    TryDatabase(objectName(), kMsgDbError, [&] {
        MsArticles.Close();
        // The link is held as a double and becomes a 64-bit integer here; whole numbers up to 2 to
        // the power of 53 come through exactly.
        BindParams(MsArticles, {{"LinkId", qint64(FLinkId)}});
        MsArticles.Open();
        // Leaves only the lambda; the label below is still set.
        if (MsArticles.IsEmpty())
            return;
        // The voucher of the first article in the list's order.
        date = FunctionValue(company(), QStringLiteral("VoucherSolarDate"), {{"A_Num", MsArticles.FieldByName(u"Num").AsInteger()}})
                   .toString();
    });
    // No article: no voucher, no date.
    L_Date->setText(QStringLiteral("تاريخ سند :") + (date.isEmpty() ? QString() : u' ' + date));
}

void TFReviewActionSanad::EditNote()
{
    // The flag is tested here as well as in the event filter, because the button calls this method
    // directly.
    if (!CanEditSanad || !MsArticles.Active() || MsArticles.IsEmpty())
        return;
    QString note;
    // Giving up the input or entering only blanks changes nothing. Accepted text is stored as
    // typed, outer blanks included, because the trimmed copy serves only the test.
    if (!InputQueryText(font(), QStringLiteral("ورود شرح"), QStringLiteral("شرح سند را وارد نمائيد"),
                        MsArticles.FieldByName(u"NOTE").AsString(), note) ||
        note.trimmed().isEmpty())
        return;
    // Has to be read before openArticles closes the list, as it is needed afterwards to return to
    // the same article.
    const qint64 id = MsArticles.FieldByName(u"ID").AsLargeInt();
    if (!RunOperation(kEditNote, TRecord{{QStringLiteral("NOTE"), note}, {QStringLiteral("ID"), id}}, objectName()).Ok())
        return;
    ShowMsg(QStringLiteral("اصلاح شرح با موفقيت انجام شد."));
    openArticles();
    // Reopening has moved the cursor, so the edited article is found again by its ID and the
    // grid's selection is brought to it.
    if (MsArticles.Locate(u"ID", QVariantList{id}))
        Grid->SyncSelection();
}

void TFReviewActionSanad::Print()
{
    if (!MsArticles.Active() || MsArticles.IsEmpty())
        return;
    const QString name = FDM1->CreateSelectReport(QStringLiteral("FactorSanad"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The report object belongs to FDM1 and not to this dialog, so its variables are set at each
    // print, after the chosen template is loaded and before it is shown.
    report::Report& r = FDM1->frxReport1;
    r.SetVariable(QStringLiteral("LinkId"), FLinkId);
    r.SetVariable(QStringLiteral("ActionNu"), FActionNu);
    r.SetVariable(QStringLiteral("ActionKind"), FActionKind);
    r.SetVariable(QStringLiteral("Num"), MsArticles.FieldByName(u"Num").AsString());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFReviewActionSanad::keyPressEvent(QKeyEvent* e)
{
    // The keypad flag is masked out, so it does not prevent a match; any further modifier does, as
    // in Ctrl+Shift+P.
    if (e->key() == Qt::Key_P && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        Print();
        return;
    }
    QDialog::keyPressEvent(e);   // Esc: Cancel
}

bool TFReviewActionSanad::eventFilter(QObject* o, QEvent* e)
{
    // Returning true keeps the event from the grid, so the key does not also start a reaction of
    // the grid's own. Without CanEditSanad the event goes on as usual.
    if (o == Grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2 && CanEditSanad) {
        EditNote();
        return true;
    }
    // EditNote works on the dataset's current row, not on the point of the click.
    if (o == Grid->viewport() && e->type() == QEvent::MouseButtonDblClick && CanEditSanad) {
        EditNote();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
