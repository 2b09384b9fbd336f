#include "platform/grid/GridBase.h"

#include "platform/db/DataSet.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridStyle.h"
#include "platform/grid/GridTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QSettings>
#include <algorithm>
#include <exception>

namespace grid {

int TextColumnWidth(const QString& sample)
{
    return QFontMetrics(QApplication::font()).horizontalAdvance(sample) + 24;
}

namespace {
bool sameField(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

GridBase::GridBase(QAbstractItemView* view) : view_(view) {}
GridBase::~GridBase()
{
    // The view's own destruction (its models, header and selection go with it) must not
    // reach this part, which is gone by then.
    for (QObject* sender : std::initializer_list<QObject*>{itemModel_, header_, view_->selectionModel(), DataSet()})
        if (sender)
            QObject::disconnect(sender, nullptr, view_, nullptr);
}

void GridBase::attach(GridModel* model, QAbstractItemModel* itemModel, QHeaderView* header)
{
    model_ = model;
    itemModel_ = itemModel;
    header_ = header;
    view_->setLayoutDirection(Qt::RightToLeft);
    view_->setItemDelegate(new GridDelegate(view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    header_->setSectionsMovable(true);
    header_->setStretchLastSection(false);
    QObject::connect(itemModel_, &QAbstractItemModel::modelAboutToBeReset, view_, [this] {
        resetting_ = true;
        // (a dataset closed on the way has no sections: what was stretched before stays)
        if (header_->count() > 0) {
            stretched_.clear();
            for (int l = 0; l < header_->count(); ++l)
                if (header_->sectionResizeMode(l) == QHeaderView::Stretch)
                    stretched_ << model_->ColumnField(l);
        }
    });
    QObject::connect(itemModel_, &QAbstractItemModel::modelReset, view_, [this] {
        resetting_ = false;
        refreshColumns();
        applyLayout();
        for (const QString& field : std::as_const(stretched_))
            if (const int l = ModelColumn(field); l >= 0 && l < header_->count())
                header_->setSectionResizeMode(l, QHeaderView::Stretch);
        modelWasReset();
        SyncSelection();
    });
    QObject::connect(header_, &QHeaderView::sectionMoved, view_, [this] { headerMoved(); });
    QObject::connect(header_, &QHeaderView::sectionResized, view_,
                     [this](int logical, int, int newSize) { headerResized(logical, newSize); });
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, view_,
                     [this](const QModelIndex& current) { viewMoved(current); });
}

void GridBase::SetDataSet(db::DataSet* ds)
{
    if (ds == DataSet())
        return;
    dataSetAboutToChange();
    if (db::DataSet* old = DataSet())
        QObject::disconnect(old, nullptr, view_, nullptr);
    model_->SetModelDataSet(ds);
    if (ds)
        QObject::connect(ds, &db::DataSet::CurrentChanged, view_, [this] { dataSetMoved(); });
    SyncSelection();
}

// ---- designed columns ----

GridColumn* GridBase::findDef(const QString& field)
{
    for (GridColumn& c : defs_)
        if (sameField(c.field, field))
            return &c;
    return nullptr;
}

const GridColumn* GridBase::findDef(const QString& field) const { return const_cast<GridBase*>(this)->findDef(field); }

GridColumn& GridBase::def(const QString& field)
{
    if (GridColumn* c = findDef(field))
        return *c;
    GridColumn c;
    c.field = field;
    defs_.append(c);
    return defs_.last();
}

void GridBase::pushDefsToModel()
{
    QSet<QString> ro;
    for (const GridColumn& c : defs_) {
        if (c.readOnly)
            ro.insert(c.field.toLower());
        if (!c.caption.isEmpty())
            model_->SetModelCaption(c.field, c.caption);
    }
    model_->SetReadOnlyFields(ro);
}

void GridBase::SetColumns(const QList<GridColumn>& columns)
{
    defs_ = columns;
    explicitColumns_ = true;
    current_.clear();
    pushDefsToModel();
    QStringList fields;
    for (const GridColumn& c : defs_)
        fields << c.field;
    model_->SetModelColumns(fields);  // resets the model: the layout follows
    summariesChanged();
}

void GridBase::SetColumnCaption(const QString& field, const QString& caption)
{
    def(field).caption = caption;
    model_->SetModelCaption(field, caption);
}

void GridBase::SetColumnWidth(const QString& field, int width)
{
    def(field).width = width;
    if (ColumnState* s = findState(field))
        s->width = width;
    applyLayout();
}

void GridBase::SetColumnVisible(const QString& field, bool visible)
{
    def(field).visible = visible;
    if (ColumnState* s = findState(field))
        s->visible = visible;
    applyLayout();
}

void GridBase::SetColumnReadOnly(const QString& field, bool readOnly)
{
    def(field).readOnly = readOnly;
    pushDefsToModel();
}

bool GridBase::IsColumnReadOnly(const QString& field) const
{
    const GridColumn* c = findDef(field);
    return c && c->readOnly;
}

void GridBase::SetColumnSummary(const QString& field, SummaryKind kind)
{
    def(field).summary = kind;
    summariesChanged();
}

SummaryKind GridBase::ColumnSummary(const QString& field) const
{
    const GridColumn* c = findDef(field);
    return c ? c->summary : SummaryKind::None;
}

void GridBase::SetColumnSummaryFormat(const QString& field, const QString& format)
{
    def(field).summaryFormat = format;
    summariesChanged();
}

QString GridBase::ColumnSummaryFormat(const QString& field) const
{
    const GridColumn* c = findDef(field);
    return c ? c->summaryFormat : QString();
}

QString GridBase::ColumnCaption(const QString& field) const
{
    const int l = ModelColumn(field);
    if (l >= 0)
        return itemModel_->headerData(l, Qt::Horizontal).toString();
    const GridColumn* c = findDef(field);
    return c && !c->caption.isEmpty() ? c->caption : field;
}

// ---- the layout ----

int GridBase::ModelColumn(const QString& field) const { return int(modelFields_.indexOf(field.toLower())); }

GridBase::ColumnState* GridBase::findState(const QString& field)
{
    for (ColumnState& s : current_)
        if (sameField(s.field, field))
            return &s;
    return nullptr;
}

const GridBase::ColumnState* GridBase::findState(const QString& field) const
{
    return const_cast<GridBase*>(this)->findState(field);
}

QList<GridBase::ColumnState> GridBase::designLayout() const
{
    QList<ColumnState> out;
    auto add = [&](const QString& field) {
        for (const ColumnState& s : out)
            if (sameField(s.field, field))
                return;
        const GridColumn* c = findDef(field);
        out.append(c ? ColumnState{c->field, c->width, c->visible} : ColumnState{field, -1, true});
    };
    if (explicitColumns_)
        for (const GridColumn& c : defs_)
            add(c.field);
    for (int l = 0; l < modelFields_.size(); ++l)
        add(model_->ColumnField(l));
    return out;
}

void GridBase::refreshColumns()
{
    modelFields_.clear();
    for (int l = 0; l < itemModel_->columnCount(); ++l)
        modelFields_ << model_->ColumnField(l).toLower();
    // Columns known before keep their place, width and visibility, also while the dataset
    // is closed; new ones take the designed layout, after them.
    for (const ColumnState& d : designLayout())
        if (!findState(d.field))
            current_.append(d);
}

void GridBase::applyLayout()
{
    if (!header_ || modelFields_.isEmpty())
        return;
    applying_ = true;
    int visual = 0;
    bool anyShown = false;
    for (const ColumnState& s : current_) {
        const int l = ModelColumn(s.field);
        if (l < 0)
            continue;
        const int from = header_->visualIndex(l);
        if (from != visual)
            header_->moveSection(from, visual);
        ++visual;
        header_->setSectionHidden(l, !s.visible);
        if (s.visible) {
            header_->resizeSection(l, s.width > 0 ? s.width : header_->defaultSectionSize());
            anyShown = true;
        }
    }
    if (!anyShown)  // never an empty grid because of a layout
        header_->setSectionHidden(header_->logicalIndex(0), false);
    applying_ = false;
    layoutChanged();
}

void GridBase::headerMoved()
{
    if (applying_ || resetting_)
        return;
    QList<ColumnState> reordered;
    for (int v = 0; v < header_->count(); ++v)
        if (const ColumnState* s = findState(model_->ColumnField(header_->logicalIndex(v))))
            reordered << *s;
    for (const ColumnState& s : current_)
        if (ModelColumn(s.field) < 0)
            reordered << s;
    current_ = reordered;
    layoutChanged();
}

void GridBase::headerResized(int logical, int newSize)
{
    if (applying_ || resetting_ || newSize <= 0 || header_->isSectionHidden(logical))
        return;
    if (ColumnState* s = findState(model_->ColumnField(logical)))
        s->width = newSize;
    layoutChanged();
}

QStringList GridBase::FieldOrder() const
{
    QStringList out;
    for (const ColumnState& s : current_)
        if (ModelColumn(s.field) >= 0)
            out << s.field;
    return out;
}

QStringList GridBase::ShownFields() const
{
    QStringList out;
    for (const ColumnState& s : current_) {
        const int l = ModelColumn(s.field);
        if (l >= 0 && !header_->isSectionHidden(l))
            out << s.field;
    }
    return out;
}

bool GridBase::IsColumnShown(const QString& field) const
{
    const int l = ModelColumn(field);
    return l >= 0 && !header_->isSectionHidden(l);
}

int GridBase::ColumnWidth(const QString& field) const
{
    const int l = ModelColumn(field);
    if (l >= 0 && !header_->isSectionHidden(l))
        return header_->sectionSize(l);
    const ColumnState* s = findState(field);
    return s ? s->width : -1;
}

void GridBase::FitByNarrowing(const QString& field, int minWidth)
{
    const int l = ModelColumn(field);
    if (l < 0 || header_->isSectionHidden(l) || !view_)
        return;
    int total = 0;
    for (int i = 0; i < header_->count(); ++i)
        if (!header_->isSectionHidden(i))
            total += header_->sectionSize(i);
    const int excess = total - view_->viewport()->width();
    if (excess > 0)
        SetColumnWidth(field, qMax(minWidth, header_->sectionSize(l) - excess));
}

void GridBase::ShowColumn(const QString& field, bool shown)
{
    ColumnState* s = findState(field);
    if (!s || s->visible == shown)
        return;
    if (!shown && ShownFields().size() <= 1 && IsColumnShown(field))
        return;
    s->visible = shown;
    applyLayout();
}

void GridBase::MoveColumn(const QString& field, int position)
{
    const ColumnState* s = findState(field);
    if (!s)
        return;
    const ColumnState moved = *s;
    current_.removeIf([&](const ColumnState& c) { return sameField(c.field, field); });
    // Position counts the model's columns only.
    int at = 0, seen = 0;
    for (; at < current_.size() && seen < position; ++at)
        if (ModelColumn(current_[at].field) >= 0)
            ++seen;
    current_.insert(at, moved);
    applyLayout();
}

QString GridBase::CurrentField() const
{
    const QModelIndex cur = view_->currentIndex();
    if (cur.isValid() && !header_->isSectionHidden(cur.column()))
        return model_->ColumnField(cur.column());
    const QStringList shown = ShownFields();
    return shown.isEmpty() ? QString() : shown.first();
}

// ---- saved layouts ----

void GridBase::SetLayoutName(const QString& form, const QString& grid)
{
    layoutForm_ = form;
    layoutGrid_ = grid;
}

QString GridBase::LayoutFormName() const { return layoutForm_.isEmpty() ? view_->window()->objectName() : layoutForm_; }
QString GridBase::LayoutGridName() const { return layoutGrid_.isEmpty() ? view_->objectName() : layoutGrid_; }

QString GridBase::LayoutSettingsGroup(const QString& form, const QString& grid)
{
    return QStringLiteral("GridLayouts/%1/%2").arg(form, grid);
}

bool GridBase::SaveLayout() const
{
    const QString form = LayoutFormName(), grid = LayoutGridName();
    if (form.isEmpty() || grid.isEmpty())
        return false;
    QStringList fields, widths, visible;
    for (const ColumnState& s : current_) {
        fields << s.field;
        widths << QString::number(IsColumnShown(s.field) ? ColumnWidth(s.field) : s.width);
        visible << QString::number(ModelColumn(s.field) >= 0 ? IsColumnShown(s.field) : s.visible);
    }
    QSettings settings;
    settings.remove(LayoutSettingsGroup(form, grid));
    settings.beginGroup(LayoutSettingsGroup(form, grid));
    settings.setValue(QStringLiteral("Fields"), fields);
    settings.setValue(QStringLiteral("Widths"), widths);
    settings.setValue(QStringLiteral("Visible"), visible);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool GridBase::RestoreLayout()
{
    const QString form = LayoutFormName(), grid = LayoutGridName();
    if (form.isEmpty() || grid.isEmpty())
        return false;
    QSettings settings;
    settings.beginGroup(LayoutSettingsGroup(form, grid));
    const QStringList fields = settings.value(QStringLiteral("Fields")).toStringList();
    const QStringList widths = settings.value(QStringLiteral("Widths")).toStringList();
    const QStringList visible = settings.value(QStringLiteral("Visible")).toStringList();
    settings.endGroup();
    if (fields.isEmpty())
        return false;
    const QList<ColumnState> design = designLayout();
    auto in = [](const QList<ColumnState>& list, const QString& f) {
        return std::find_if(list.begin(), list.end(), [&](const ColumnState& s) { return sameField(s.field, f); });
    };
    QList<ColumnState> restored;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& f = fields[i];
        if (f.isEmpty() || in(restored, f) != restored.end())
            continue;
        // A width that does not read keeps the designed one.
        const auto d = in(design, f);
        bool ok = false;
        const int w = widths.value(i).toInt(&ok);
        restored.append({f, ok && w > 0 && w < 10000 ? w : (d != design.end() ? d->width : -1),
                         visible.value(i, QStringLiteral("1")) != u"0"});
    }
    // Columns the screen added since the layout was saved keep their design.
    for (const ColumnState& d : design)
        if (in(restored, d.field) == restored.end())
            restored.append(d);
    current_ = restored;
    applyLayout();
    return true;
}

void GridBase::ResetLayout()
{
    const QString form = LayoutFormName(), grid = LayoutGridName();
    if (!form.isEmpty() && !grid.isEmpty()) {
        QSettings settings;
        settings.remove(LayoutSettingsGroup(form, grid));
    }
    current_ = designLayout();
    applyLayout();
}

// ---- style, texts, rows ----

void GridBase::SetGridStyleSheet(const GridStyleSheet* sheet)
{
    if (!sheet)
        return;
    style_ = sheet;
    view_->setAlternatingRowColors(true);
    view_->setStyleSheet(ViewStyleSheetText(*sheet));
    styleApplied(*sheet);
}

QString GridBase::NoDataText() const { return GridText(GridTextId::NoData); }

void GridBase::paintNoData()
{
    if (!itemModel_ || itemModel_->rowCount() > 0)
        return;
    QPainter p(view_->viewport());
    p.setPen(view_->palette().color(QPalette::Disabled, QPalette::Text));
    // The text begins with its full stop, which a left-to-right paragraph puts at the left
    // end: where a Persian sentence ends.
    QTextOption opt(Qt::AlignCenter);
    opt.setTextDirection(Qt::LeftToRight);
    p.drawText(QRectF(view_->viewport()->rect()), NoDataText(), opt);
}

ShownGrid GridBase::Shown() const
{
    ShownGrid g;
    g.name = view_->objectName();
    g.title = view_->window()->windowTitle();
    db::DataSet* ds = DataSet();
    if (!ds || !ds->Active())
        return g;
    QList<int> fieldIdx;
    for (const QString& f : ShownFields()) {
        const db::Field* field = ds->FindField(f);
        if (!field || isCommandColumn(f))
            continue;
        fieldIdx << field->Index();
        g.fields << field->FieldName();
        g.captions << ColumnCaption(f);
        g.kinds << field->Kind();
        g.widths << ColumnWidth(f);
    }
    for (int r : model_->ViewRowsInOrder()) {
        QVector<QVariant> row;
        row.reserve(fieldIdx.size());
        for (int fi : fieldIdx)
            row << ds->ViewValue(r, fi);
        g.rows << row;
    }
    g.footer = footerTexts(g.fields);
    return g;
}

bool GridBase::SearchText(const QString& field, const QString& text)
{
    db::DataSet* ds = DataSet();
    const QString f = field.isEmpty() ? CurrentField() : field;
    if (text.isEmpty() || !ds || !ds->Active() || f.isEmpty())
        return false;
    const db::Field* fd = ds->FindField(f);
    if (!fd)
        return false;
    // Texts in their comparison form: "کیک" finds "كيك".
    const QString wanted = db::FarsiFold(text);
    for (int r : model_->ViewRowsInOrder()) {
        const QVariant v = ds->ViewValue(r, fd->Index());
        if (db::FarsiFold(CellText(fd->Kind(), v)).startsWith(wanted, Qt::CaseInsensitive)
            || db::FarsiFold(PlainText(fd->Kind(), v)).startsWith(wanted, Qt::CaseInsensitive)) {
            try {
                ds->MoveToViewRow(r);
            } catch (const std::exception& e) {
                GridMessage(QString::fromUtf8(e.what()));
                SyncSelection();
                return false;
            }
            return true;
        }
    }
    return false;
}

QList<int> GridBase::SelectedViewRows() const
{
    QList<int> rows;
    if (!model_ || !view_->selectionModel())
        return rows;
    for (const QModelIndex& i : view_->selectionModel()->selectedRows()) {
        const int r = model_->ViewRowOf(i);
        if (r >= 0)
            rows << r;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// ---- the current row, both ways ----

void GridBase::SyncSelection()
{
    db::DataSet* ds = DataSet();
    QItemSelectionModel* sel = view_->selectionModel();
    if (!sel)
        return;
    const int row = ds && ds->Active() ? ds->CurrentViewRow() : -1;
    int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : -1;
    if (column < 0 || header_->isSectionHidden(column)) {
        const QStringList shown = ShownFields();
        column = shown.isEmpty() ? 0 : ModelColumn(shown.first());
    }
    const QModelIndex idx = row < 0 ? QModelIndex() : model_->IndexOfViewRow(row, column);
    syncing_ = true;
    if (idx.isValid()) {
        sel->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->scrollTo(idx);
    } else {
        sel->clear();
    }
    syncing_ = false;
}

void GridBase::viewMoved(const QModelIndex& current)
{
    if (syncing_ || resetting_)
        return;
    db::DataSet* ds = DataSet();
    const int row = model_->ViewRowOf(current);
    if (!ds || !ds->Active() || row < 0 || row == ds->CurrentViewRow())
        return;
    try {
        syncing_ = true;
        ds->MoveToViewRow(row);
        syncing_ = false;
    } catch (const std::exception& e) {
        // The dataset could not leave its row (a pending edit failed to post): the view
        // goes back to it.
        syncing_ = false;
        GridMessage(QString::fromUtf8(e.what()));
        SyncSelection();
    }
}

void GridBase::dataSetMoved()
{
    if (!syncing_)
        SyncSelection();
}

void GridBase::SetRowColours(std::function<bool(const db::DataSet&, int, QColor&, QColor&)> fn)
{
    model_->FlatModel().RowColours = std::move(fn);
    view_->viewport()->update();
}

void GridBase::SetCellDecoration(std::function<QVariant(const db::DataSet&, int, const db::Field&)> fn)
{
    model_->FlatModel().Decoration = std::move(fn);
    view_->viewport()->update();
}

void GridBase::SetCellTextColour(std::function<QColor(const db::DataSet&, int, const db::Field&)> fn)
{
    model_->FlatModel().CellTextColour = std::move(fn);
    view_->viewport()->update();
}

void GridBase::SetCellBackground(std::function<QColor(const db::DataSet&, int, const db::Field&)> fn)
{
    model_->FlatModel().CellBackground = std::move(fn);
    view_->viewport()->update();
}

bool GridBase::CanExport() const { return ExportAllowed() && (!exportRight_ || exportRight_()); }

QString GridBase::ExportName() const
{
    if (exportName_)
        if (const QString name = exportName_(); !name.trimmed().isEmpty())
            return name;
    const QString title = view_->window()->windowTitle();
    return title.isEmpty() ? view_->objectName() : title;
}

} // namespace grid
