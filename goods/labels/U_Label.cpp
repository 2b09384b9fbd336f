/*
 * Runs the label screen, a side bar with three pages: sheet layouts, saved label patterns and
 * printing. The edit commands open a modal dialog, run the database operation only when it is
 * accepted, and then read their list again. Moving in the pattern list rereads the lines of the
 * current pattern. Print copies either the lines just entered in the pattern editor or those of a
 * saved pattern into this session's label run, and only then loads the shared report of FDM1, lays
 * out its sheet and shows it. The editor must stay alive until its lines have been copied.
 */
#include "goods/labels/U_Label.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "goods/labels/U_PatternLabel_NE.h"
#include "goods/labels/U_PrintLabel_NE.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ShowWhole.h"
#include "platform/widgets/Placement.h"
#include "goods/labels/ULabelSheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption) { return ui::PlainButton(parent, caption, name); }

const QString kWho = QStringLiteral("F_Label");
const QString kLabelTemplate = QStringLiteral("LabelPrint.fr3");
const QString kAskDelete = QStringLiteral("آيا مطمئن به حذف هستيد ؟");

// Puts the buttons in the given order at the leading side, which is the right one in this
// right-to-left form; the stretch takes up the rest of the row.
QHBoxLayout* commandRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

// A change of a pattern deletes the old one and saves the new one in one transaction: the
// deletion's refusal and the save's are told by the change's own texts, its success after
// the commit.
const TOperation kDelPatternForChange{
    .procedure = QStringLiteral("Del_ParrentLabel;1"),
    .args = {"Row"},
    .failure = QStringLiteral("برنامه در بروزرساني برچسب مورد نظر با مشكل مواجه شده است"),
    .error = kMsgChangeFailed,
    .errorDetail = true,
};
// Starts from kNewPattern, so procedure and arguments stay those of a normal save, and replaces
// the whole list of outcomes and the failure texts. What the user reads then speaks of a change,
// and EditPattern reports the success itself after the commit.
TOperation newPatternForChange()
{
    TOperation op = kNewPattern;
    op.outcomes = {{-1, "عمل اصلاح با مشكل مواجه شد"}};
    op.failure = QStringLiteral("عمل اصلاح با مشكل مواجه شد");
    op.error = kMsgChangeFailed;
    return op;
}

} // namespace

// Builds the pages and connects everything before the first read, because the read methods use the
// datasets, boxes and buttons made here. The lists are filled at the end, so the screen already
// has its data when it is first shown.
TF_Label::TF_Label(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("F_Label"));
    setWindowTitle(QStringLiteral("چاپ بارکد"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QHBoxLayout(this);

    // The side bar.
    auto* bar = ui::Named(new QFrame(this), "Bar");
    bar->setFrameShape(QFrame::StyledPanel);
    auto* barLayout = new QVBoxLayout(bar);
    auto* barTitle = new QLabel(QStringLiteral("بارکد"), bar);
    barTitle->setAlignment(Qt::AlignCenter);
    QFont bold = barTitle->font();
    bold.setBold(true);
    barTitle->setFont(bold);
    barLayout->addWidget(barTitle);
    // Makes one side bar entry. Auto-exclusive buttons exclude each other only among children of
    // the same parent, so all entries must be created on bar for one of them at a time to be
    // checked.
    auto item = [bar, barLayout](const char* name, const QString& caption) {
        auto* b = ui::Named(new QToolButton(bar), name);
        b->setText(caption);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        barLayout->addWidget(b);
        return b;
    };
    I_Layouts = item("I_Layouts", QStringLiteral("تعريف صفحات چاپ برچسب"));
    I_Patterns = item("I_Patterns", QStringLiteral("تعريف الگوهاي از پيش تعريف شده چاپ برچسب"));
    I_Print = item("I_Print", QStringLiteral("چاپ برچسب"));
    barLayout->addStretch();
    bar->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);   // as wide as its items
    root->addWidget(bar);

    Pages = ui::Named(new QStackedWidget(this), "Pages");
    root->addWidget(Pages, 1);

    // The layouts.
    Tb_Layouts = ui::Named(new QWidget(Pages), "Tb_Layouts");
    {
        auto* v = new QVBoxLayout(Tb_Layouts);
        auto* box = new QGroupBox(QStringLiteral("صفحات باركد"), Tb_Layouts);
        auto* bv = new QVBoxLayout(box);
        MsLabelPrint.SetConnection(&company());
        // This set feeds the grid. The print page lists layouts through a set of its own,
        // MsLayoutList, so choosing a layout there does not move the row that EditLayout and
        // DeleteLayout work on.
        MsLabelPrint.SetStoredProcName(QStringLiteral("LabelLayouts"));
        G_LabelPrint = grid::NewBoundGrid(box, "G_LabelPrint", &MsLabelPrint,
                                          {{QStringLiteral("L_Name"), QStringLiteral("نام مدل"), 220, true, true},
                                           {QStringLiteral("L_WPage"), QStringLiteral("پهناي صفحه"), 100, true, true},
                                           {QStringLiteral("L_HPage"), QStringLiteral("ارتفاع صفحه"), 100, true, true}});
        bv->addWidget(G_LabelPrint, 1);
        v->addWidget(box, 1);
        // The keys in the captions are only text; keyPressEvent maps F2, F3 and F4 to the
        // commands, so a changed key must be changed in both places.
        B_NewLayout = commandButton(Tb_Layouts, "B_NewLayout", QStringLiteral("F2    ايجاد"));
        B_DelLayout = commandButton(Tb_Layouts, "B_DelLayout", QStringLiteral("F3    حذف "));
        B_EditLayout = commandButton(Tb_Layouts, "B_EditLayout", QStringLiteral("F4    اصلاح "));
        v->addLayout(commandRow({B_NewLayout, B_EditLayout, B_DelLayout}));
    }
    // The order in which the three pages are added is their index in Pages, and ShowPage relies on
    // it: layouts, then patterns, then printing.
    Pages->addWidget(Tb_Layouts);

    // The patterns.
    Tb_Patterns = ui::Named(new QWidget(Pages), "Tb_Patterns");
    {
        auto* v = new QVBoxLayout(Tb_Patterns);
        auto* box = new QGroupBox(QStringLiteral("الگوهاي از پيش تعريف شده "), Tb_Patterns);
        auto* bv = new QVBoxLayout(box);
        auto* heading = new QLabel(QStringLiteral("ليست الگو هاي تعريف شده براي سيستم"), box);
        heading->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        bv->addWidget(heading);
        MsPattern.SetConnection(&company());
        MsPattern.SetStoredProcName(QStringLiteral("LabelPatterns"));
        G_Pattern = grid::NewBoundGrid(box, "G_Pattern", &MsPattern,
                                       {{QStringLiteral("Pat_Name"), QStringLiteral("نام الگو"), 200, true, true},
                                        {QStringLiteral("Act_Name"), QStringLiteral("نمايش نام ؟"), 80, true, true},
                                        {QStringLiteral("Pat_DescT"), QStringLiteral("توضيح بالا"), 180, true, true},
                                        {QStringLiteral("Pat_DescB"), QStringLiteral("توضيح پائين"), 180, true, true}});
        bv->addWidget(G_Pattern, 2);
        auto* lines = new QLabel(QStringLiteral("بارکدهي تعريف شده در الگوي مورد نظر"), box);
        lines->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        bv->addWidget(lines);
        MsPatternLines.SetConnection(&company());
        // The procedure takes the pattern's key as P_Id, which readPatternLines sets before each
        // opening.
        MsPatternLines.SetStoredProcName(QStringLiteral("LabelPatternLines"));
        G_PatternLines = grid::NewBoundGrid(box, "G_PatternLines", &MsPatternLines,
                                            {{QStringLiteral("L_Barcode"), QStringLiteral("باركد "), 200, true, true},
                                             {QStringLiteral("L_Num"), QStringLiteral("تعداد"), 80, true, true}});
        bv->addWidget(G_PatternLines, 1);
        v->addWidget(box, 1);
        B_NewPattern = commandButton(Tb_Patterns, "B_NewPattern", QStringLiteral("F2    ايجاد     "));
        B_DelPattern = commandButton(Tb_Patterns, "B_DelPattern", QStringLiteral("F3    حذف "));
        B_EditPattern = commandButton(Tb_Patterns, "B_EditPattern", QStringLiteral(" F4     اصلاح"));
        v->addLayout(commandRow({B_NewPattern, B_EditPattern, B_DelPattern}));
    }
    Pages->addWidget(Tb_Patterns);

    // The print page.
    Tb_Print = ui::Named(new QWidget(Pages), "Tb_Print");
    {
        auto* v = new QVBoxLayout(Tb_Print);
        auto* choice = new QGroupBox(Tb_Print);
        auto* cv = new QVBoxLayout(choice);
        Rb_New = ui::Named(new QRadioButton(QStringLiteral("استفاده از يك الگوي جديد براي چاپ برچسب"), choice), "Rb_New");
        Rb_Saved = ui::Named(new QRadioButton(QStringLiteral("استفاده از الگوهاي چاپ از قبل تعريف شده "), choice), "Rb_Saved");
        cv->addWidget(Rb_New);
        cv->addWidget(Rb_Saved);
        MsPatternList.SetConnection(&company());
        MsPatternList.SetStoredProcName(QStringLiteral("LabelPatternChoices"));
        C_Pattern = ui::Named(new ui::LookupBox(choice), "C_Pattern");
        C_Pattern->SetListSource(&MsPatternList, QStringLiteral("Row_Id"), QStringLiteral("Pat_Name"),
                                 {{QStringLiteral("Pat_Name"), QStringLiteral("نام الگو")},
                                  {QStringLiteral("Row_Id"), QStringLiteral("كد الگو")}});
        cv->addWidget(C_Pattern);
        v->addWidget(choice);
        auto* layouts = new QGroupBox(QStringLiteral("انتخاب صفحات مدل چاپ برچسب"), Tb_Print);
        auto* lv = new QVBoxLayout(layouts);
        MsLayoutList.SetConnection(&company());
        MsLayoutList.SetStoredProcName(QStringLiteral("LabelLayoutChoices"));
        C_Model = ui::Named(new ui::LookupBox(layouts), "C_Model");
        C_Model->SetListSource(&MsLayoutList, QStringLiteral("Row_Id"), QStringLiteral("L_Name"),
                               {{QStringLiteral("L_HPage"), QStringLiteral("عرض صفحه")},
                                {QStringLiteral("L_WPage"), QStringLiteral("طول صفحه")},
                                {QStringLiteral("L_Name"), QStringLiteral("نام مدل")},
                                {QStringLiteral("Row_Id"), QStringLiteral("كد مدل")}});
        lv->addWidget(C_Model);
        v->addWidget(layouts);
        B_Print = commandButton(Tb_Print, "B_Print", QStringLiteral("Ctrl+P  چاپ"));
        v->addLayout(commandRow({B_Print}));
        v->addStretch();
    }
    Pages->addWidget(Tb_Print);

    // Added after the stretch, so it stays at the bottom of the bar, apart from the page entries.
    B_Close = commandButton(bar, "B_Close", QStringLiteral("بازگشت   Esc"));
    barLayout->addWidget(B_Close);

    connect(I_Layouts, &QToolButton::clicked, this, [this] { ShowPage(PageLayouts); });
    connect(I_Patterns, &QToolButton::clicked, this, [this] { ShowPage(PagePatterns); });
    connect(I_Print, &QToolButton::clicked, this, [this] { ShowPage(PagePrint); });
    connect(B_NewLayout, &QPushButton::clicked, this, &TF_Label::NewLayout);
    connect(B_EditLayout, &QPushButton::clicked, this, &TF_Label::EditLayout);
    connect(B_DelLayout, &QPushButton::clicked, this, &TF_Label::DeleteLayout);
    connect(B_NewPattern, &QPushButton::clicked, this, &TF_Label::NewPattern);
    connect(B_EditPattern, &QPushButton::clicked, this, &TF_Label::EditPattern);
    connect(B_DelPattern, &QPushButton::clicked, this, &TF_Label::DeletePattern);
    connect(B_Print, &QPushButton::clicked, this, &TF_Label::Print);
    connect(B_Close, &QPushButton::clicked, this, &TF_Label::CloseScreen);
    // Leaving the saved patterns also drops the chosen one, so returning to them demands a new
    // choice before Print goes on.
    connect(Rb_Saved, &QRadioButton::toggled, this, [this](bool on) {
        C_Pattern->setEnabled(on);
        if (!on)
            C_Pattern->setCurrentIndex(-1);
    });
    // Makes the lower grid follow the upper one. It is set before readPatterns below, so the first
    // reading of the patterns is already followed.
    MsPattern.AfterScroll = [this](db::DataSet&) { readPatternLines(); };

    readPatterns();
    readLayouts();
    preparePrintPage();
    ShowPage(PageLayouts);
}

// Defined here, where both dialog types are complete, as the unique_ptr members need to be able to
// delete them.
TF_Label::~TF_Label() = default;

void TF_Label::FormShow()
{
    ui::ShowWhole(*this, *G_Pattern, ui::kPageRows);   // the widest of the lists
    ShowPage(PageLayouts);
}

int TF_Label::CurrentPage() const { return Pages->currentIndex(); }

// The page number is used as the index of the stack and of both arrays, so it must be one of the
// three page constants, in the order layouts, patterns, print. Entering the print page resets it:
// its lists are read again, which shows patterns and layouts just added on the other pages, and
// earlier choices are dropped.
void TF_Label::ShowPage(int page)
{
    Pages->setCurrentIndex(page);
    QToolButton* items[] = {I_Layouts, I_Patterns, I_Print};
    items[page]->setChecked(true);
    if (page == PagePrint)
        preparePrintPage();
    QWidget* focus[] = {G_LabelPrint, G_Pattern, Rb_New};
    focus[page]->setFocus();
}

// Reopening loses the current row; a caller that wants to keep it must remember its Row_Id and
// locate it afterwards, as EditLayout does.
void TF_Label::readLayouts()
{
    TryDatabase(kWho, {}, [this] {
        MsLabelPrint.Close();
        MsLabelPrint.Open();
    });
}

void TF_Label::readPatterns()
{
    TryDatabase(kWho, {}, [this] {
        MsPattern.Close();
        MsPattern.Open();
    });
    // Called directly as well as through AfterScroll, so that the lines are also brought up to
    // date when the pattern list is empty or could not be opened.
    readPatternLines();
}

void TF_Label::readPatternLines()
{
    TryDatabase(kWho, {}, [this] {
        MsPatternLines.Close();
        // With no current pattern the key 0 is passed, so the lower grid does not keep the lines
        // of a pattern shown before.
        MsPatternLines.ParamByName(u"P_Id").SetAsInteger(
            MsPattern.Active() && !MsPattern.IsEmpty() ? MsPattern.FieldByName(u"Row_Id").AsInteger() : 0);
        MsPatternLines.Open();
    });
}

// Puts the print page back to its starting state: a new pattern, no saved pattern and no layout
// chosen. Used at construction, on each entry to the page and when the chosen layout turns out to
// be gone.
void TF_Label::preparePrintPage()
{
    Rb_New->setChecked(true);
    // Needed besides the handler of Rb_Saved: toggled is not emitted when that button was already
    // off, as on the first call, and the box would stay enabled.
    C_Pattern->setEnabled(false);
    TryDatabase(kWho, {}, [this] {
        MsPatternList.Close();
        MsPatternList.Open();
        C_Pattern->Reload();
        MsLayoutList.Close();
        MsLayoutList.Open();
        C_Model->Reload();
    });
    // Done after the reload and outside the database block, so the boxes end without a choice even
    // when the reading failed.
    C_Pattern->setCurrentIndex(-1);
    C_Model->setCurrentIndex(-1);
}

// Gives a fresh dialog each time, so no values of an earlier layout remain in it. The member owns
// it, which lets callers read Model() after it has closed; the reference is good until the next
// call.
TF_PrintLabel_NE& TF_Label::newLayoutDialog()
{
    layoutDlg_ = std::make_unique<TF_PrintLabel_NE>(this);
    layoutDlg_->adjustSize();   // centred at the size it shows
    ui::CentreInWorkArea(layoutDlg_.get());
    return *layoutDlg_;
}

TF_PatternLabel_NE& TF_Label::newPatternEditor()
{
    // With the assignment alone, the new editor would be built before the old one is destroyed,
    // and the old one's clean-up would then run after the new one's start.
    patternDlg_.reset();   // the editor before it lets its lines go first
    patternDlg_ = std::make_unique<TF_PatternLabel_NE>(this);
    ui::CentreInWorkArea(patternDlg_.get());
    return *patternDlg_;
}

// ---- Layouts ---------------------------------------------------------------------------

void TF_Label::NewLayout()
{
    TF_PrintLabel_NE& dlg = newLayoutDialog();
    if (ui::ExecModal(dlg) == QDialog::Accepted)
        RunOperation(kNewLabelPrint, LabelPrintRecord(dlg.Model()), kWho);
    // Read again after a cancelled dialog or a failed save too, so the grid shows the table as it
    // is now.
    readLayouts();
    G_LabelPrint->setFocus();
}

void TF_Label::EditLayout()
{
    if (!MsLabelPrint.Active() || MsLabelPrint.IsEmpty())
        return;
    // Kept before the dialog opens, because readLayouts reopens the set and its current row is
    // lost.
    const int id = MsLabelPrint.FieldByName(u"Row_Id").AsInteger();
    TF_PrintLabel_NE& dlg = newLayoutDialog();
    dlg.LoadModel(LabelModelOf(MsLabelPrint));
    // The result of ChangeLabelModel is not needed: it tells the user itself whether the change
    // was made or the name is already taken, and the list is read again in either case.
    if (ui::ExecModal(dlg) == QDialog::Accepted)
        TryDatabase(kWho, kMsgChangeFailed, [&] { ChangeLabelModel(company(), dlg.Model()); });
    readLayouts();
    MsLabelPrint.Locate(u"Row_Id", id);
    G_LabelPrint->setFocus();
}

void TF_Label::DeleteLayout()
{
    if (!MsLabelPrint.Active() || MsLabelPrint.IsEmpty())
        return;
    if (AskYesNo(kAskDelete))
        RunOperation(kDelLabelPrint, {{QStringLiteral("Row"), MsLabelPrint.FieldByName(u"Row_Id").AsInteger()}}, kWho);
    readLayouts();
    G_LabelPrint->setFocus();
}

// ---- Patterns --------------------------------------------------------------------------

void TF_Label::NewPattern()
{
    TF_PatternLabel_NE& ed = newPatternEditor();
    ed.SetConfirmCaption(QStringLiteral("ثبت"));
    // The pattern is taken from the editor after it has closed, which works because patternDlg_
    // keeps it alive.
    if (ui::ExecModal(ed) == QDialog::Accepted)
        RunOperation(kNewPattern, ed.Pattern(), kWho);
    readPatterns();
    G_Pattern->setFocus();
}

void TF_Label::EditPattern()
{
    if (!MsPattern.Active() || MsPattern.IsEmpty())
        return;
    // The key of the pattern to replace. A change deletes this row and saves the editor's content
    // as a new pattern, so the key is not used to find the row again after the list is reread.
    const int id = MsPattern.FieldByName(u"Row_Id").AsInteger();
    TF_PatternLabel_NE& ed = newPatternEditor();
    ed.SetConfirmCaption(QStringLiteral("ثبت"));
    ed.LoadPattern(id);
    if (ui::ExecModal(ed) == QDialog::Accepted) {
        // On the editor's connection, where its lines are: the old pattern goes only when
        // the new one is saved.
        bool changed = false;
        TryDatabase(kWho, kMsgChangeFailed, [&] {
            // Both operations get company() explicitly, so they run on the connection that holds
            // this transaction. If either is refused, the lambda returns before Commit and the old
            // pattern stays.
            db::Transaction tx(company());
            if (!RunOperation(kDelPatternForChange, {{QStringLiteral("Row"), id}}, kWho, company()).Ok())
                return;
            if (!RunOperation(newPatternForChange(), ed.Pattern(), kWho, company()).Ok())
                return;
            tx.Commit();
            changed = true;
        });
        // Told only once the block with the transaction is left, so the message box does not hold
        // the transaction open while it waits for the user.
        if (changed)
            ShowMsg(QStringLiteral("عمل اصلاح با موفقيت انجام شد"));
    }
    readPatterns();
    G_Pattern->setFocus();
}

void TF_Label::DeletePattern()
{
    if (!MsPattern.Active() || MsPattern.IsEmpty())
        return;
    if (AskYesNo(kAskDelete))
        RunOperation(kDelPattern, {{QStringLiteral("Row"), MsPattern.FieldByName(u"Row_Id").AsInteger()}}, kWho);
    readPatterns();
    G_Pattern->setFocus();
}

// ---- Printing --------------------------------------------------------------------------

void TF_Label::Print()
{
    // Ctrl+P calls this from every page, so the other two are turned away here.
    if (CurrentPage() != PagePrint)
        return;
    const bool saved = Rb_Saved->isChecked();
    if (saved && !C_Pattern->HasChoice()) {
        ShowMsg(QStringLiteral("شما مي خواهيد از الگوهاي از پيش تعريف شده استفاده كنيد. لطفا نام آن را انتخاب كنيد"));
        C_Pattern->setFocus();
        return;
    }
    if (!C_Model->HasChoice()) {
        ShowMsg(QStringLiteral("لطفا مدل صفحه چاپ باركد را انتخاب كنيد"));
        C_Model->setFocus();
        return;
    }
    TLabelModel layout;
    bool found = false;
    // The layout is read from the table and not from the list, which may be older. If it was
    // deleted meanwhile, preparePrintPage rereads the lists so that it disappears from the choice.
    if (!TryDatabase(kWho, {}, [&] { found = ReadLabelModel(company(), C_Model->KeyValue().toInt(), layout); }))
        return;
    if (!found) {
        ShowMsg(QStringLiteral("لطفا مدل صفحه چاپ باركد را انتخاب كنيد"));
        preparePrintPage();
        return;
    }

    TLabelChoices choices;
    // The 0 for a new pattern has no effect: SetLabelSheet then gets the choices, and these take
    // the place of a pattern's key.
    const int pattern = saved ? C_Pattern->KeyValue().toInt() : 0;
    if (!saved) {
        TF_PatternLabel_NE& ed = newPatternEditor();
        if (ui::ExecModal(ed) != QDialog::Accepted)
            return;
        // Saving is an extra. Whether the user declines or the operation fails, printing goes on
        // with the lines in the editor.
        if (AskYesNo(QStringLiteral("آيا مايل به ذخيره اين الگو هستيد ؟")))
            RunOperation(kNewPattern, ed.Pattern(), kWho);
        // Filled by position in the field order of TLabelChoices: name, top, bottom, top text,
        // bottom text.
        choices = {ed.CH_Name->isChecked(), ed.CH_DescT->isChecked(), ed.Ch_DescB->isChecked(), ed.E_DescT->text(),
                   ed.E_DescB->text()};
        // The editor's lines are found by the backend's process id, so this must run on the same
        // connection that wrote them, and before newPatternEditor is called again, which destroys
        // this editor.
        if (!TryDatabase(kWho, kMsgInsertFailed, [] {
                ReplaceLabelRun(company(), QStringLiteral("SELECT K_Code, Barcode, Num FROM dbo.TmpKalaBarcode "
                                                          "WHERE T_Session = pg_backend_pid() ORDER BY RowId"));
            }))
            return;
    } else if (!TryDatabase(kWho, kMsgInsertFailed, [&] {
                   // A saved pattern needs no editor: its stored lines become the run, in the
                   // order of their RowID.
                   ReplaceLabelRun(company(),
                                   QStringLiteral("SELECT L_KCode, L_Barcode, L_Num FROM dbo.D_PatternLabel "
                                                  "WHERE P_Id = $1::integer ORDER BY RowID"),
                                   {pattern});
               })) {
        return;
    }

    // ReportPath is joined to the file name as it is, so it must end with a separator. The run has
    // already been replaced at this point; when the template is missing it simply stays until the
    // next print replaces it.
    if (!QFileInfo::exists(AppPaths().ReportPath + kLabelTemplate)) {
        ShowMsg(QStringLiteral("فايل گزارش در مسير گزارشات يافت نشد\r\n") + AppPaths().ReportPath + kLabelTemplate);
        return;
    }
    if (!FDM1->LoadReport(kLabelTemplate))
        return;
    // With a saved pattern the choices are null and its key is passed, so the template reads flags
    // and texts from the stored pattern; otherwise they come from the editor.
    SetLabelSheet(FDM1->frxReport1, layout, saved ? nullptr : &choices, pattern);
    FDM1->ShowMyReport(false, false);
}

// F2, F3 and F4 act on the list of the current page and are swallowed without effect on the print
// page. The modifiers are compared exactly, so Shift+F3 or Ctrl+Shift+P start nothing here and go
// to the base class.
void TF_Label::keyPressEvent(QKeyEvent* e)
{
    const int page = CurrentPage();
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Escape:
            CloseScreen();
            return;
        case Qt::Key_F2:
            if (page == PageLayouts)
                NewLayout();
            else if (page == PagePatterns)
                NewPattern();
            return;
        case Qt::Key_F3:
            if (page == PageLayouts)
                DeleteLayout();
            else if (page == PagePatterns)
                DeletePattern();
            return;
        case Qt::Key_F4:
            if (page == PageLayouts)
                EditLayout();
            else if (page == PagePatterns)
                EditPattern();
            return;
        default:
            break;
        }
    }
    if (e->key() == Qt::Key_P && e->modifiers() == Qt::ControlModifier) {
        Print();
        return;
    }
    TQxForm::keyPressEvent(e);
}

// The screen is registered under its class name, which differs from the object name F_Label set in
// the constructor; code that opens it through the registry must use the name given here.
void RegisterLabelScreens()
{
    RegisterScreen<TF_Label>(QStringLiteral("TF_Label"));
}
