/*
 * Takes the measures and fonts of a label sheet, checks that the labels fit the page, and turns
 * the result into the record for New_LabelPrint;1. LoadModel fills the widgets from a TLabelModel
 * and Model reads them back as whole millimetres; LabelPrintRecord then maps such a model to the
 * procedure's arguments. Each number box is checked alone when its editing ends, and Validate
 * later checks all of them together. The font boxes are read-only and get their values from
 * LoadModel or from the font dialog, which the key and mouse handling opens.
 */
#include "goods/labels/U_PrintLabel_NE.h"

#include "core/UMessages.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

namespace {

const QString kMsgOutOfRange = QStringLiteral("مقدار وارد شده خارج از رنچ تعيين شده مي باشد");

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// An invalid QVariant stands for NULL, so a font that was never chosen is not stored as an empty
// name.
QVariant fontOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

} // namespace

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where qRound would give 3 and 4.
// The caller's rounding mode is put back afterwards, since it applies to the whole thread. The
// result must fit an int.
int RoundHalfEven(double v)
{
    // Round to the nearest, ties to even: the default rounding mode of nearbyint.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(mode);
    return int(r);
}

// Gives the right edge of the last label in a row: count - 1 steps of label plus gap, then one
// label and the left margin. The step is rounded before it is multiplied. Width 30.5, gap 2, count
// 3 and left 4 give a step of 32.5, rounded to 32, then 64 + 30.5 + 4 = 98.5, rounded to 98. With
// count 1 the gap drops out.
double LastLabelRightEdge(double width, double gap, int count, double left)
{
    return RoundHalfEven(RoundHalfEven(RoundHalfEven(width + gap) * double(count - 1)) + width + left);
}

// LabelPrintRecord supplies these sixteen names, L_Witdh spelled the same way in both. The row id
// of a model is not among them, so this operation cannot tell which layout the values came from.
const TOperation kNewLabelPrint{
    .procedure = QStringLiteral("New_LabelPrint;1"),
    .args = {"L_WPage", "L_HPage", "L_Name", "L_Witdh", "L_Height", "L_FTop", "L_FLeft", "L_DecTFont", "L_DecTSize",
             "L_DecBFont", "L_DecBSize", "L_ColumnNo", "L_ColumnGap", "L_RowGap", "L_KNFont", "L_KNSize"},
    .outcomes = {{1, "ايجاد مدل صفحه چاپ برچسب با موفقيت انجام شد"},
                 {-3, "نام انتخابي براي اين مدل قبلا استفاده شده است"},
                 {-1, "ايجاد مدل صفحه چاپ برچسب با مشكل مواجه شد"}},
    .failure = QStringLiteral("ايجاد مدل صفحه چاپ برچسب با مشكل مواجه شد"),
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// Here 100 is the successful result, while kNewLabelPrint reports success with 1.
const TOperation kDelLabelPrint{
    .procedure = QStringLiteral("Del_LabelPrint;1"),
    .args = {"Row"},
    .outcomes = {{100, "عمل حذف با موفقيت انجام شد"}, {-5, "عمل حذف  با مشكل مواجه شد"}},
    .failure = QStringLiteral("عمل حذف  با مشكل مواجه شد"),
    .error = kMsgDeleteFailed,
    .errorDetail = true,
};

// Font sizes are kept as text in the model and become numbers here; an empty or unreadable size
// becomes 0, while an empty font name becomes NULL.
TRecord LabelPrintRecord(const TLabelModel& m)
{
    return {{QStringLiteral("L_WPage"), m.L_WPage},
            {QStringLiteral("L_HPage"), m.L_HPage},
            {QStringLiteral("L_Name"), m.L_Name.trimmed()},
            {QStringLiteral("L_Witdh"), m.L_Witdh},
            {QStringLiteral("L_Height"), m.L_Height},
            {QStringLiteral("L_FTop"), m.L_FTop},
            {QStringLiteral("L_FLeft"), m.L_FLeft},
            {QStringLiteral("L_DecTFont"), fontOrNull(m.L_DecTFont)},
            {QStringLiteral("L_DecTSize"), m.L_DecTSize.toInt()},
            {QStringLiteral("L_DecBFont"), fontOrNull(m.L_DecBFont)},
            {QStringLiteral("L_DecBSize"), m.L_DecBSize.toInt()},
            {QStringLiteral("L_ColumnNo"), m.L_ColumnNo},
            {QStringLiteral("L_ColumnGap"), m.L_ColumnGap},
            {QStringLiteral("L_RowGap"), m.L_RowGap},
            {QStringLiteral("L_KNFont"), fontOrNull(m.L_KNFont)},
            {QStringLiteral("L_KNSize"), m.L_KNSize.toInt()}};
}

// The number boxes come from numberBox, which also sets up their limits, and the font boxes from
// fontRow. Both kinds, and the name, send their events through eventFilter.
TF_PrintLabel_NE::TF_PrintLabel_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("F_PrintLabel_NE"));
    setWindowTitle(QStringLiteral("مشخصات چاپ برچسب"));
    B_Ok->setText(QStringLiteral("تاييد   Ctrl+S"));
    B_Cancel->setText(QStringLiteral("بازگشت   Esc"));
    auto* root = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("تمامي فاصله ها به ميلي متر مي باشد."), this);
    note->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    root->addWidget(note);

    auto* top = new QFormLayout;
    name = ui::Named(new QLineEdit(this), "name");
    top->addRow(QStringLiteral("نام برچسب :"), name);
    root->addLayout(top);

    auto* page = new QGroupBox(this);
    auto* pageForm = new QFormLayout(page);
    W_Page = numberBox("W_Page", 0, true);
    // The lower limit of -1 is for H_Page alone, because -1 means a roll without a fixed height.
    H_Page = numberBox("H_Page", -1, true);
    pageForm->addRow(QStringLiteral("پهنــــا :"), W_Page);
    pageForm->addRow(QStringLiteral("ارتفاع :"), H_Page);
    auto* roll = new QLabel(QStringLiteral("(  ارتفاع 1- به مفهوم رول برچسب يا ارتفاع ناحدود مي باشد  )"), page);
    roll->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    pageForm->addRow(roll);

    auto* labels = new QGroupBox(this);
    auto* grid = new QGridLayout(labels);
    // Despite its name, this is the number of labels side by side in one row; LoadModel and Model
    // tie it to L_ColumnNo.
    Num_Row = numberBox("Num_Row", 0, false);
    Dis_Col = numberBox("Dis_Col", 0, false);
    Dis_Row = numberBox("Dis_Row", 0, false);
    W_Label = numberBox("W_Label", 0, false);
    H_Label = numberBox("H_Label", 0, false);
    T_Label = numberBox("T_Label", 0, true);
    L_Label = numberBox("L_Label", 0, true);
    const std::pair<const char*, QWidget*> cells[] = {
        {"تعداد برچسب در يك سطـر :", Num_Row}, {"فاصله بين ستون ها:", Dis_Col}, {"فاصله بين سطر ها:", Dis_Row},
        {"پهناي برچسب :", W_Label},            {"ارتفاع برچسب :", H_Label},    {"بالـا :", T_Label},
        {"چپ :", L_Label}};
    int row = 0;
    for (const auto& [caption, box] : cells) {
        // Two caption and box pairs go on each grid row: index 5 (T_Label) lands on row 2, columns
        // 2 and 3. The seventh pair stands alone on the last row.
        grid->addWidget(new QLabel(QString::fromUtf8(caption), labels), row / 2, (row % 2) * 2);
        grid->addWidget(box, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(page, 1);
    sizes->addWidget(labels, 2);
    root->addLayout(sizes);

    auto* fonts = new QGridLayout;
    // font and size are references to the members, so each call creates the two boxes and stores
    // them. They are read-only, which leaves Enter or a mouse press, caught in eventFilter, as the
    // way for the user to change them.
    auto fontRow = [&](int r, const QString& caption, QLineEdit*& font, const char* fontName, QLineEdit*& size,
                       const char* sizeName) {
        font = ui::Named(new QLineEdit(this), fontName);
        size = ui::Named(new QLineEdit(this), sizeName);
        for (QLineEdit* b : {font, size}) {
            b->setReadOnly(true);
            b->installEventFilter(this);
        }
        font->setLayoutDirection(Qt::LeftToRight);
        size->setLayoutDirection(Qt::LeftToRight);
        size->setMaximumWidth(60);
        fonts->addWidget(new QLabel(caption, this), r, 0);
        fonts->addWidget(font, r, 1);
        fonts->addWidget(size, r, 2);
    };
    fontRow(0, QStringLiteral(" انتخاب قلم  نام كالا "), KFont, "KFont", KSize, "KSize");
    fontRow(1, QStringLiteral("  توضيحات  بالا "), FBlabel, "FBlabel", SBLabel, "SBLabel");
    fontRow(2, QStringLiteral(" توضيحات پائين "), FPlabel, "FPlabel", SPLabel, "SPLabel");
    fonts->setColumnStretch(1, 1);
    root->addLayout(fonts);
    root->addWidget(ButtonRow());
    name->installEventFilter(this);
    AskOnEscape([this] { return !name->text().trimmed().isEmpty(); });
}

// lowest is the smallest value checkRange accepts, and 1000 is the upper limit for each box. minus
// only says whether the key may be typed: W_Page, T_Label and L_Label allow it with a lowest of 0,
// so a negative value there is turned down once editing ends.
ui::CurrencyEdit* TF_PrintLabel_NE::numberBox(const char* objectName, double lowest, bool minus)
{
    auto* b = ui::Named(new ui::CurrencyEdit(this), objectName);
    b->SetThousands(false);
    b->SetDecimals(-1);
    b->setText(QStringLiteral("0"));
    b->setMaximumWidth(90);
    ranges_.insert(b, {lowest, 1000, minus});
    b->installEventFilter(this);
    connect(b, &QLineEdit::editingFinished, this, [this, b] { checkRange(b); });
    return b;
}

// Text that gives no number counts as 0. Validate relies on this: a blank width is refused as not
// positive, while a blank row gap or margin passes as 0.
double TF_PrintLabel_NE::Number(const ui::CurrencyEdit* box)
{
    const auto v = box->TryValue();
    return v ? v->ToDouble() : 0;
}

// Runs when editing of a box ends, and looks at that box alone. Limits between boxes are left to
// Validate, and so is a height such as -0.5, which lies within -1 to 1000 but is neither positive
// nor -1.
void TF_PrintLabel_NE::checkRange(ui::CurrencyEdit* box)
{
    const Range r = ranges_.value(box);
    if (box->text().trimmed().isEmpty())
        return;   // an empty box is the checks' concern, as 0
    const auto v = box->TryValue();
    if (!v || v->ToDouble() < r.lowest || v->ToDouble() > r.highest) {
        // 100 lies within the limits of every number box. It is set before the message appears, so
        // if the message takes the focus and editing ends once more, the check finds a valid
        // value.
        box->setText(QStringLiteral("100"));
        ShowMsg(kMsgOutOfRange);
    }
}

// The row id is only kept, to be handed back by Model. Setting text from code does not emit
// editingFinished, so loaded values are not held against the ranges until the user has been in the
// box.
void TF_PrintLabel_NE::LoadModel(const TLabelModel& m)
{
    rowId_ = m.Row_Id;
    name->setText(m.L_Name);
    const std::pair<ui::CurrencyEdit*, int> numbers[] = {
        {W_Page, m.L_WPage}, {H_Page, m.L_HPage},   {Num_Row, m.L_ColumnNo}, {Dis_Col, m.L_ColumnGap}, {Dis_Row, m.L_RowGap},
        {W_Label, m.L_Witdh}, {H_Label, m.L_Height}, {T_Label, m.L_FTop},     {L_Label, m.L_FLeft}};
    for (const auto& [box, value] : numbers)
        box->setText(QString::number(value));
    KFont->setText(m.L_KNFont);
    KSize->setText(m.L_KNSize);
    FBlabel->setText(m.L_DecTFont);
    SBLabel->setText(m.L_DecTSize);
    FPlabel->setText(m.L_DecBFont);
    SPLabel->setText(m.L_DecBSize);
}

// Fractions are rounded half to even, so a label width of 62.5 becomes 62 and one of 63.5 becomes
// 64; the roll height -1 stays -1.
TLabelModel TF_PrintLabel_NE::Model() const
{
    TLabelModel m;
    m.Row_Id = rowId_;
    m.L_Name = name->text().trimmed();
    m.L_WPage = RoundHalfEven(Number(W_Page));
    m.L_HPage = RoundHalfEven(Number(H_Page));
    m.L_ColumnNo = RoundHalfEven(Number(Num_Row));
    m.L_ColumnGap = RoundHalfEven(Number(Dis_Col));
    m.L_RowGap = RoundHalfEven(Number(Dis_Row));
    m.L_Witdh = RoundHalfEven(Number(W_Label));
    m.L_Height = RoundHalfEven(Number(H_Label));
    m.L_FTop = RoundHalfEven(Number(T_Label));
    m.L_FLeft = RoundHalfEven(Number(L_Label));
    m.L_KNFont = KFont->text().trimmed();
    m.L_KNSize = KSize->text().trimmed();
    m.L_DecTFont = FBlabel->text().trimmed();
    m.L_DecTSize = SBLabel->text().trimmed();
    m.L_DecBFont = FPlabel->text().trimmed();
    m.L_DecBSize = SPLabel->text().trimmed();
    return m;
}

// The first failing check decides the message and the box named in it. Single values come before
// the comparisons, so those work with positive sizes and a positive count. The column gap must be
// above 0 even for one label per row, whereas the row gap and both margins may be 0.
bool TF_PrintLabel_NE::Validate()
{
    const double wPage = Number(W_Page), hPage = Number(H_Page), count = Number(Num_Row), rowGap = Number(Dis_Row),
                 colGap = Number(Dis_Col), wLabel = Number(W_Label), hLabel = Number(H_Label), topGap = Number(T_Label),
                 leftGap = Number(L_Label);
    if (name->text().trimmed().isEmpty())
        return Refuse(name, QStringLiteral("لطفاً نام مدل را وارد کنيد."));
    if (wPage <= 0)
        return Refuse(W_Page, QStringLiteral("لطفاً طول صفحه را وارد کنيد."));
    if (hPage <= 0 && hPage != -1)
        return Refuse(H_Page, QStringLiteral("لطفاً عرض صفحه را وارد کنيد."));
    if (count <= 0)
        return Refuse(Num_Row, QStringLiteral("لطفا تعداد برچسب در هر سطر را وارد كنيد"));
    if (rowGap < 0)
        return Refuse(Dis_Row, QStringLiteral("لطفا فاصله بين برچسب ها در سطر را وارد کنيد"));
    if (colGap <= 0)
        return Refuse(Dis_Col, QStringLiteral("لطفا فاصله بين برچسب ها در ستون وارد کنيد"));
    if (wLabel <= 0)
        return Refuse(W_Label, QStringLiteral("لطفا طول بر چسپ را وارد کنيد."));
    if (hLabel <= 0)
        return Refuse(H_Label, QStringLiteral("لطفا عرض بر چسب را وارد کنيد."));
    if (topGap < 0)
        return Refuse(T_Label, QStringLiteral("لطفا فاصله اولين بر چسب از بالا را وارد کنيد"));
    if (leftGap < 0)
        return Refuse(L_Label, QStringLiteral("لطفا فاصله اولين  بر چسب از چپ را وارد کنيد"));
    if (wLabel > wPage)
        return Refuse(W_Label, QStringLiteral("طول برچسب از طول صفحه نبايد بزرگتر باشد"));
    // A roll has no height to compare with; without the test for -1 each label would count as too
    // high.
    if (hPage != -1 && hLabel > hPage)
        return Refuse(H_Label, QStringLiteral("عرض برچسب از عرض صفحه نبايد بزرگتر باشد"));
    // With a page 100 wide, labels of 30, gap 3 and left margin 5, three labels end at 66 + 30 + 5
    // = 101 and are refused; a margin of 4 ends at exactly 100 and passes.
    if (LastLabelRightEdge(wLabel, colGap, RoundHalfEven(count), leftGap) > wPage)
        return Refuse(Num_Row, QStringLiteral("در وارد كردن اعداد دقت كنيد . تعداد و طول برچسب ها با پهناي صفحه هماهنگي ندارد "));
    return true;
}

// A null nameBox means that only the size is wanted: the dialog still offers families, but the one
// chosen is dropped. Cancelling leaves both boxes as they were. sizeBox must not be null.
void TF_PrintLabel_NE::ChooseFont(QLineEdit* nameBox, QLineEdit* sizeBox)
{
    QFont current = font();
    if (nameBox && !nameBox->text().trimmed().isEmpty())
        current.setFamily(nameBox->text().trimmed());
    // An empty size box reads as 0, and then the dialog starts with the size of this window's own
    // font.
    if (sizeBox->text().toInt() > 0)
        current.setPointSize(sizeBox->text().toInt());
    QFontDialog dlg(current, this);
    if (ui::ExecModal(dlg) != QDialog::Accepted)
        return;
    const QFont chosen = dlg.selectedFont();
    if (nameBox)
        nameBox->setText(chosen.family());
    sizeBox->setText(QString::number(chosen.pointSize()));
}

void TF_PrintLabel_NE::keyPressEvent(QKeyEvent* e)
{
    // Enter is dealt with fully here and does not reach the base class, so it cannot confirm the
    // dialog halfway through the entries. From a widget outside the list it does nothing.
    if (isEnter(e)) {
        // Enter moves on in the order of the entries; an empty box keeps the focus.
        QWidget* const order[] = {name, H_Page, W_Page, Num_Row, Dis_Row, Dis_Col, H_Label, W_Label, T_Label, L_Label};
        QWidget* f = focusWidget();
        for (int i = 0; i < int(std::size(order)); ++i) {
            if (order[i] != f)
                continue;
            // The cast cannot give null, as f equals one of the entries in order, and these are
            // all line edits.
            if (qobject_cast<QLineEdit*>(f)->text().trimmed().isEmpty())
                return;
            // L_Label is the last entry, so this branch also keeps order[i + 1] within the array.
            // The focus goes on to KSize even if the font dialog was cancelled.
            if (f == L_Label) {
                ChooseFont(KFont, KSize);
                KSize->setFocus();
            } else {
                order[i + 1]->setFocus();
            }
            return;
        }
        return;
    }
    TEditDialog::keyPressEvent(e);
}

bool TF_PrintLabel_NE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Widgets without a range, such as the name and the font boxes, get a default that allows
        // the minus sign. Only the typed key is stopped; a negative number pasted into a size box
        // is caught by checkRange.
        const Range r = ranges_.value(o, {0, 0, true});
        if (!r.minus && k->text() == u"-")
            return true;   // no minus sign in the sizes, the count and the gaps
        // The font boxes: Enter opens the font dialog, then the next box.
        struct Step {
            QLineEdit* box;
            QLineEdit* nameBox;
            QLineEdit* sizeBox;
            QWidget* next;
        };
        // Each row reads: the box with the focus, the name box to fill (null for size only), the
        // size box, and where the focus goes next. From KFont, Enter leads to KSize, then FBlabel
        // and so on, ending at B_Ok. A cancelled dialog moves on as well.
        const Step steps[] = {{KFont, KFont, KSize, KSize},     {KSize, nullptr, KSize, FBlabel},
                              {FBlabel, FBlabel, SBLabel, SBLabel}, {SBLabel, nullptr, SBLabel, FPlabel},
                              {FPlabel, FPlabel, SPLabel, SPLabel}, {SPLabel, nullptr, SPLabel, B_Ok}};
        if (isEnter(k))
            for (const Step& s : steps)
                if (o == s.box) {
                    ChooseFont(s.nameBox, s.sizeBox);
                    s.next->setFocus();
                    return true;
                }
    } else if (e->type() == QEvent::MouseButtonPress) {
        // A press on a font box sets both family and size, one on a size box just the size. The
        // press is swallowed, so unlike Enter it does not move the focus along.
        const std::pair<QLineEdit*, QLineEdit*> boxes[] = {{KFont, KSize}, {FBlabel, SBLabel}, {FPlabel, SPLabel}};
        for (const auto& [font, size] : boxes) {
            if (o == font) {
                ChooseFont(font, size);
                return true;
            }
            if (o == size) {
                ChooseFont(nullptr, size);
                return true;
            }
        }
    }
    return TEditDialog::eventFilter(o, e);
}
