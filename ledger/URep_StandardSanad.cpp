/*
 * Builds a voucher report from a hand-picked list: the choice arrives as text, becomes rows of the
 * in-memory table MtChosen, and on compute those rows turn into one array parameter for the query
 * behind the result grid. List and result are not linked, so adding or removing a voucher shows in
 * the result only after the next ComputeClick. Buttons and shortcuts run the same handlers, so a
 * rule put into a handler holds for both. Printing and exporting work on the result grid as it
 * stands.
 */
#include "ledger/URep_StandardSanad.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "ledger/UEstandardSanad.h"
#include "ledger/UFindSanad.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/GridPrint.h"
#include "platform/widgets/Boxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("مشاهده استاندارد اسناد انتخابی");

// The chosen list as the procedure's table parameter: an array of sanadnumber, written as
// the array's text (numbers only) and bound.
QString sanadNumberArray(const db::DataSet& chosen)
{
    // Each item is a composite value in double quotes, because the comma inside it would otherwise
    // end the array element. idsanad comes before Nusanad, since a composite's text is read by
    // position and not by name. Vouchers with idsanad 15 and 16 and Nusanad 12 and 13 give
    // {"(15,12)","(16,13)"}.
    QStringList items;
    for (int r = 0; r < chosen.ViewRowCount(); ++r)
        items << QStringLiteral("\"(%1,%2)\"")
                     .arg(chosen.ViewValue(r, chosen.FieldByName(u"idsanad").Index()).toLongLong())
                     .arg(chosen.ViewValue(r, chosen.FieldByName(u"Nusanad").Index()).toLongLong());
    // An empty list gives {}, a valid array without elements.
    return u'{' + items.join(u',') + u'}';
}

} // namespace

std::optional<QString> ChooseVouchersInFinder(QWidget* owner)
{
    if (const std::optional<TSanadChoice> v = FindSanad(owner, {.page = QStringLiteral("find_kol_sanad"), .multiSelect = true}))
        return v->selected;
    return std::nullopt;
}

TFRep_StandardSanad::TFRep_StandardSanad(QWidget* owner) : TQxForm(owner)
{
    // The object name is also the first part of the result grid's layout name, so it has to be set
    // before SetLayoutName is called below.
    setObjectName(QStringLiteral("FRep_StandardSanad"));
    setWindowTitle(kTitle);
    // Closing the form deletes it together with the chosen list and the result, so no pointer to
    // it may be kept past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    // Another function may be assigned after construction, as ChooseClick looks at the member at
    // each call.
    ChooseVouchers = ChooseVouchersInFinder;
    auto* root = new QVBoxLayout(this);

    L_Explain = ui::Named(
        new QLabel(QStringLiteral("در این گزارش شما می توانید مجموعه ای از اسناد انتخابی را بصورت استاندارد مشاهده نمایید."), this),
        "L_Explain");
    // AlignAbsolute keeps the text at the physical left edge; without it the leading edge would be
    // the right one in this right-to-left form.
    L_Explain->setAlignment(Qt::AlignLeading | Qt::AlignVCenter | Qt::AlignAbsolute);
    L_Explain->setWordWrap(true);
    root->addWidget(L_Explain);

    auto* body = new QHBoxLayout;
    auto* side = new QVBoxLayout;
    MtChosen.AddField(QStringLiteral("idsanad"), db::FieldKind::Integer);
    MtChosen.AddField(QStringLiteral("Nusanad"), db::FieldKind::Integer);
    MtChosen.CreateTable();
    G_Chosen = ui::Named(new grid::GridView(this), "cxGrid1");
    G_Chosen->SetColumns({{QStringLiteral("Nusanad"), QStringLiteral("شماره سند"), 100, true, true}});
    G_Chosen->SetDataSet(&MtChosen);
    G_Chosen->setMaximumWidth(140);
    side->addWidget(G_Chosen, 1);
    auto* chooseRow = new QHBoxLayout;
    B_Choose = ui::Named(new QPushButton(QStringLiteral("F2 انتخاب"), this), "B_Choose");
    B_Remove = ui::Named(new QPushButton(QStringLiteral("F3 حذف "), this), "B_Remove");
    chooseRow->addWidget(B_Choose);
    chooseRow->addWidget(B_Remove);
    side->addLayout(chooseRow);
    body->addLayout(side);

    QResult.SetConnection(&FDM1->MSConnection1);
    // An amount shows only in its level's column: the others stay empty.
    QResult.SetSQL(QStringLiteral("SELECT RADIF, Acc_Code, Acc_Name, NOTE, nullif(BEDEH, 0) AS BEDEH, nullif(BESTAN, 0) AS BESTAN, "
                                  "nullif(Moein, 0) AS Moein, nullif(Tafzil, 0) AS Tafzil "
                                  "FROM dbo.Rep_Standard_Sanad(CAST(:S_Num AS dbo.sanadnumber[])) ORDER BY RADIF"));
    G_Result = ui::Named(new grid::GridView(this), "cxGrid2");
    G_Result->SetLayoutName(objectName(), QStringLiteral("cxGrid2"));
    G_Result->SetColumns(StandardLayoutColumns(QStringLiteral("Acc_Name")));
    G_Result->SetFilterRowVisible(true);
    G_Result->SetExportName([] { return QStringLiteral("گزارش استاندارد اسناد انتخابی"); });
    G_Result->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    G_Result->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(G_Result, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), this, &TFRep_StandardSanad::SaveGridLayout);
        menu.exec(G_Result->viewport()->mapToGlobal(at));
    });
    body->addWidget(G_Result, 1);
    root->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    B_Compute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر  F5"), this), "B_Compute");
    B_Print = ui::Named(new QToolButton(this), "B_Print");
    B_Print->setText(QStringLiteral("  چاپ گزارش  Ctrl+P"));
    B_Print->setToolButtonStyle(Qt::ToolButtonTextOnly);
    B_Print->setPopupMode(QToolButton::MenuButtonPopup);
    M_Export = new QMenu(B_Print);
    M_Export->setObjectName(QStringLiteral("M_Export"));
    const std::pair<const char16_t*, grid::ExportFormat> exports[] = {
        {u"Excel استخراج به فايل", grid::ExportFormat::Excel}, {u"Html استخراج به فايل", grid::ExportFormat::Html},
        {u"Text استخراج به فايل", grid::ExportFormat::Text}, {u"Xml استخراج به فايل", grid::ExportFormat::Xml}};
    // Each action copies its own format, because the loop's variables are gone by the time the
    // menu is used.
    for (const auto& [text, format] : exports)
        M_Export->addAction(QString::fromUtf16(text), this, [this, format = format] { ExportClick(format); });
    B_Print->setMenu(M_Export);
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    bottom->addWidget(B_Compute);
    bottom->addWidget(B_Print);
    bottom->addStretch();
    bottom->addWidget(B_Back);
    for (QPushButton* b : {B_Choose, B_Remove, B_Compute, B_Back})
        b->setAutoDefault(false);
    root->addLayout(bottom);

    connect(B_Choose, &QPushButton::clicked, this, &TFRep_StandardSanad::ChooseClick);
    connect(B_Remove, &QPushButton::clicked, this, &TFRep_StandardSanad::RemoveClick);
    connect(B_Compute, &QPushButton::clicked, this, &TFRep_StandardSanad::ComputeClick);
    connect(B_Print, &QToolButton::clicked, this, &TFRep_StandardSanad::PrintClick);
    auto close = [this] { CloseScreen(); };
    connect(B_Back, &QPushButton::clicked, this, close);
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_Escape), close},
        {QKeySequence(Qt::Key_F2), [this] { ChooseClick(); }},
        {QKeySequence(Qt::Key_F3), [this] { RemoveClick(); }},
        {QKeySequence(Qt::Key_F5), [this] { ComputeClick(); }},
        // The print button names the key, so the key prints too.
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintClick(); }}};
    // The shortcuts answer only while the focus is in this form or one of its children, so other
    // open child windows can use the same keys.
    for (const auto& [key, run] : keys) {
        auto* k = new QShortcut(key, this);
        k->setContext(Qt::WidgetWithChildrenShortcut);
        connect(k, &QShortcut::activated, this, run);
    }
    resize(1000, 560);
}

void TFRep_StandardSanad::FormShow() { G_Result->RestoreLayout(); }

// Skips a malformed item without giving up the rest. From "12,15#13#14,x#16,17#" the rows (15,12)
// and (17,16) are added and the result is 2. Vouchers already in the list are not looked for, so a
// repeated one gets another row.
int TFRep_StandardSanad::AddChosen(const QString& selected)
{
    int added = 0;
    for (const QString& item : selected.split(u'#', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u',');
        bool okM = false, okA = false;
        const int m = parts.value(0).trimmed().toInt(&okM);
        const int a = parts.value(1).trimmed().toInt(&okA);
        if (parts.size() != 2 || !okM || !okA)
            continue;
        // The pair is turned round here: the text has M_Num first, while the table was defined
        // with idsanad first.
        MtChosen.AppendRecord({a, m});
        ++added;
    }
    return added;
}

void TFRep_StandardSanad::ChooseClick()
{
    // Yes empties the list before the finder opens, while No keeps it and lets the new choice be
    // appended. An empty list raises no question.
    if (!MtChosen.IsEmpty()
        && AskYesNo(QStringLiteral("آیا می خواهید سندهای انتخاب شده قبلی حذف و لیست جدیدی انتخاب نمایید؟")))
        MtChosen.EmptyTable();
    if (const std::optional<QString> chosen = ChooseVouchers(this))
        AddChosen(*chosen);
}

void TFRep_StandardSanad::RemoveClick()
{
    if (MtChosen.IsEmpty() || !AskYesNo(QStringLiteral("آیا مطمئن به حذف هستید؟")))
        return;
    // The key is taken from the current row once the question is answered, and Delete then works
    // on the row that Locate has made current.
    const QVariant key = MtChosen.FieldByName(u"idsanad").Value();
    if (MtChosen.Locate(u"idsanad", key))
        MtChosen.Delete();
}

void TFRep_StandardSanad::ComputeClick()
{
    TryDatabase(objectName(), kMsgDbError, [this] {
        // Close comes first, so the new array takes effect in the Open that follows and the rows
        // of the earlier list are dropped.
        QResult.Close();
        BindParams(QResult, {{"S_Num", sanadNumberArray(MtChosen)}});
        QResult.Open();
        // The grid gets the dataset after the first successful Open; later runs find it in place
        // and leave the binding alone.
        if (G_Result->DataSet() != &QResult)
            G_Result->SetDataSet(&QResult);
    });
}

void TFRep_StandardSanad::PrintClick()
{
    report::GridPrintOptions o;
    o.title = kTitle;
    report::PreviewGrid(*G_Result, o, this);
}

void TFRep_StandardSanad::ExportClick(grid::ExportFormat format)
{
    // The grid has the same test as its export right, but this menu calls the export directly, so
    // the right is tested here as well.
    if (!HasGroupWorkFlag(GW_CanExporteport)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    grid::ExportGridWithDialog(*G_Result, format, this);
}

void TFRep_StandardSanad::SaveGridLayout() { G_Result->SaveLayout(); }
