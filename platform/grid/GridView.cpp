#include "platform/grid/GridView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/grid/GridStyle.h"
#include "platform/grid/GridTexts.h"

#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

namespace grid {

// ---- GridHeader ----

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void GridHeader::SetBandHeight(int h)
{
    if (h == band_)
        return;
    band_ = h;
    updateGeometry();
    viewport()->update();
    emit BandMoved();
}

QSize GridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(s.height() + band_);
    return s;
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, 0, -band_), logicalIndex);
}

void GridHeader::resizeEvent(QResizeEvent* e)
{
    QHeaderView::resizeEvent(e);
    emit BandMoved();
}

// ---- the footer strip ----

class GridView::FooterStrip : public QWidget {
public:
    explicit FooterStrip(GridView* grid) : QWidget(grid), grid_(grid) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QHeaderView* h = grid_->horizontalHeader();
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(rect().topLeft(), rect().topRight());
        p.setPen(palette().color(QPalette::WindowText));
        for (const QString& field : grid_->ShownFields()) {
            if (grid_->ColumnSummary(field) == SummaryKind::None)
                continue;
            const int l = grid_->ModelColumn(field);
            const QRect cell(h->sectionViewportPosition(l), 0, h->sectionSize(l), height());
            QTextOption opt(Qt::AlignLeft | Qt::AlignVCenter);
            opt.setTextDirection(Qt::LeftToRight);   // numbers read left to right
            p.drawText(QRectF(cell.adjusted(4, 1, -4, 0)), grid_->SummaryText(field), opt);
        }
    }

private:
    GridView* grid_;
};

// ---- GridView ----

GridView::GridView(QWidget* parent)
    : QTableView(parent), GridBase(this), tableModel_(new GridTableModel(this)), gridHeader_(new GridHeader(this)),
      footer_(new FooterStrip(this))
{
    setHorizontalHeader(gridHeader_);
    setModel(tableModel_);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    footer_->hide();
    attach(tableModel_, tableModel_, gridHeader_);

    connect(gridHeader_, &GridHeader::BandMoved, this, [this] { placeFilterEditors(); });
    connect(gridHeader_, &QHeaderView::sectionResized, this, [this] { placeFilterEditors(); footer_->update(); });
    connect(gridHeader_, &QHeaderView::sectionMoved, this, [this] { placeFilterEditors(); footer_->update(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFilterEditors(); footer_->update(); });
    for (auto sig : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(tableModel_, sig, this, [this] { invalidateSummaries(); });
    connect(tableModel_, &QAbstractItemModel::dataChanged, this, [this] { invalidateSummaries(); });
}

GridView::~GridView() = default;

void GridView::SetEditable(bool on)
{
    tableModel_->SetEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void GridView::paintEvent(QPaintEvent* e)
{
    QTableView::paintEvent(e);
    paintNoData();
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    placeFooter();
}

// The table view sets the viewport's margins for its headers each time it lays itself
// out; the footer's band at the bottom is put back after it.
void GridView::placeFooter()
{
    if (placing_ || !footer_)
        return;
    placing_ = true;
    const int h = footerOn_ ? fontMetrics().height() + 8 : 0;
    QMargins m = viewportMargins();
    if (m.bottom() != h) {
        m.setBottom(h);
        setViewportMargins(m);
    }
    const QRect vg = viewport()->geometry();
    footer_->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), h);
    footer_->setVisible(footerOn_);
    placing_ = false;
}

void GridView::styleApplied(const GridStyleSheet& sheet)
{
    QPalette p = footer_->palette();
    p.setColor(QPalette::Window, sheet.footer);
    p.setColor(QPalette::WindowText, sheet.footerText);
    p.setColor(QPalette::Mid, sheet.lines);
    footer_->setPalette(p);
    footer_->update();
}

void GridView::modelWasReset()
{
    invalidateSummaries();
    syncFilterEditors();
}

void GridView::layoutChanged()
{
    placeFilterEditors();
    footer_->update();
}

void GridView::summariesChanged() { invalidateSummaries(); }

// The filter row's texts belong to the dataset they filter: it gets its own filter back.
void GridView::dataSetAboutToChange() { ClearFilterRow(); }

// ---- footer ----

void GridView::SetFooterVisible(bool on)
{
    footerOn_ = on;
    updateGeometries();
}

QWidget* GridView::Footer() const { return footer_; }

void GridView::invalidateSummaries()
{
    summariesValid_ = false;
    summaries_.clear();
    footer_->update();
}

QVariant GridView::SummaryValue(const QString& field) const
{
    const SummaryKind kind = ColumnSummary(field);
    db::DataSet* ds = DataSet();
    if (kind == SummaryKind::None || !ds || !ds->Active())
        return {};
    const QString key = field.toLower();
    if (summariesValid_ && summaries_.contains(key))
        return summaries_.value(key);
    const db::Field* f = ds->FindField(field);
    const QVariant v = f ? Summarize(*ds, f->Index(), kind) : QVariant();
    summaries_.insert(key, v);
    summariesValid_ = true;
    if (IsSummaryOverflow(v)) {
        // Said once each time it is worked out, after the paint that asked for it.
        const QString caption = ColumnCaption(field);
        QTimer::singleShot(0, this, [caption] {
            GridMessage(QStringLiteral("خلاصه ستون «%1» از اندازه مجاز بیرون است و نشان داده نمی شود").arg(caption));
        });
    }
    return v;
}

QStringList GridView::footerTexts(const QStringList& fields) const
{
    if (!footerOn_)
        return {};
    QStringList out;
    for (const QString& f : fields)
        out << SummaryText(f);
    return out;
}

QString GridView::SummaryText(const QString& field) const
{
    db::DataSet* ds = DataSet();
    const db::Field* f = ds && ds->Active() ? ds->FindField(field) : nullptr;
    const QString text = f ? grid::SummaryText(SummaryValue(field), f->Kind()) : QString();
    return text.isEmpty() || text == u"####" ? text : text + summarySuffix_;
}

void GridView::SetSummarySuffix(const QString& suffix)
{
    summarySuffix_ = suffix;
    footer_->update();
}

// ---- filter row ----

void GridView::SetFilterRowVisible(bool on)
{
    if (on == filterOn_)
        return;
    filterOn_ = on;
    if (!on)
        ClearFilterRow();
    syncFilterEditors();
    gridHeader_->SetBandHeight(on ? fontMetrics().height() + 10 : 0);
    updateGeometries();
}

void GridView::syncFilterEditors()
{
    if (!filterOn_) {
        for (QLineEdit* e : std::as_const(filterEdits_))
            e->hide();
        return;
    }
    // One editor per column of the model; editors of columns that went keep their text
    // out of the filter.
    bool dropped = false;
    QSet<QString> fields;
    for (int c = 0; c < tableModel_->columnCount(); ++c)
        fields.insert(tableModel_->ColumnField(c).toLower());
    for (auto it = filterEdits_.begin(); it != filterEdits_.end();) {
        if (!fields.contains(it.key())) {
            dropped = dropped || !it.value()->text().isEmpty();
            delete it.value();
            it = filterEdits_.erase(it);
        } else {
            ++it;
        }
    }
    for (const QString& f : std::as_const(fields)) {
        if (filterEdits_.contains(f))
            continue;
        auto* e = new QLineEdit(gridHeader_->viewport());
        e->setObjectName(QStringLiteral("FilterRow_") + f);
        e->setPlaceholderText(GridText(GridTextId::Filter));
        e->setFrame(false);
        e->setClearButtonEnabled(false);
        connect(e, &QLineEdit::textChanged, this, [this] { applyFilterRow(); });
        filterEdits_.insert(f, e);
    }
    placeFilterEditors();
    if (dropped)
        applyFilterRow();
}

void GridView::placeFilterEditors()
{
    if (!filterOn_)
        return;
    const int band = gridHeader_->BandHeight();
    const int top = gridHeader_->viewport()->height() - band;
    for (auto it = filterEdits_.begin(); it != filterEdits_.end(); ++it) {
        const int l = ModelColumn(it.key());
        if (l < 0 || gridHeader_->isSectionHidden(l)) {
            it.value()->hide();
            continue;
        }
        it.value()->setGeometry(gridHeader_->sectionViewportPosition(l) + 1, top + 1, gridHeader_->sectionSize(l) - 2, band - 2);
        it.value()->show();
    }
}

QLineEdit* GridView::FilterEditor(const QString& field) const { return filterEdits_.value(field.toLower()); }

void GridView::SetFilterText(const QString& field, const QString& text)
{
    if (QLineEdit* e = FilterEditor(field))
        e->setText(text);
}

void GridView::ClearFilterRow()
{
    filtering_ = true;
    for (QLineEdit* e : std::as_const(filterEdits_))
        e->clear();
    filtering_ = false;
    applyFilterRow();
}

QString GridView::FilterRowExpression() const
{
    db::DataSet* ds = DataSet();
    QStringList parts;
    for (int c = 0; c < tableModel_->columnCount(); ++c) {
        const QString field = tableModel_->ColumnField(c);
        const QLineEdit* e = FilterEditor(field);
        QString t = e ? e->text().trimmed() : QString();
        if (t.isEmpty())
            continue;
        const db::Field* f = ds ? ds->FindField(field) : nullptr;
        if (f && IsNumberKind(f->Kind()))
            t.remove(u',');   // the cell shows the number grouped, the filter reads it plain
        t.replace(u'\'', QStringLiteral("''"));
        parts << QStringLiteral("[%1] LIKE '*%2*'").arg(field, t);
    }
    return parts.join(QStringLiteral(" AND "));
}

void GridView::applyFilterRow()
{
    db::DataSet* ds = DataSet();
    if (filtering_ || !ds)
        return;
    const QString mine = FilterRowExpression();
    try {
        if (mine.isEmpty()) {
            if (!baseSaved_)
                return;
            baseSaved_ = false;
            ds->SetFilter(baseFilter_);
            ds->SetFiltered(baseFiltered_);
            return;
        }
        if (!baseSaved_) {
            baseSaved_ = true;
            baseFilter_ = ds->Filter();
            baseFiltered_ = ds->Filtered();
        }
        const bool withBase = baseFiltered_ && !baseFilter_.trimmed().isEmpty();
        ds->SetFilter(withBase ? QStringLiteral("(%1) AND (%2)").arg(baseFilter_, mine) : mine);
        ds->SetFiltered(true);
    } catch (const std::exception& e) {
        GridMessage(QString::fromUtf8(e.what()));
    }
}

} // namespace grid
