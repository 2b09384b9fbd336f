#pragma once
// The report designer: a modal window over one report, in which a person changes its
// template. It shows the current page's bands stacked as they print, each with its
// caption, and the objects on them; objects are selected with the mouse, moved by
// dragging, resized by their handles (bands by their lower edge), and added from the tool
// bar by clicking on a band. The panel beside the page lists the report's structure
// (variables, data sets, pages, bands, objects) and the selected object's properties;
// texts, SQL and expressions are edited in the text box under them. The tool bar also
// sets fonts, alignment and frames, previews the report with its data, and saves.
//
//   report::ReportDesigner::Design(report, [](report::Report& r, bool saveAs) { … });
//
// Saving goes to the program's handler when it gives one (the catalogue stores the
// template); otherwise to the report's own file, or a file the person names. Locked
// objects (a letterhead) are shown but cannot be moved, sized, edited or deleted.

#include "platform/report/Report.h"

#include <QDialog>
#include <QGraphicsView>
#include <QHash>
#include <functional>

class QAction;
class QActionGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class ReportDesigner;

// The page as it is designed: bands stacked under their captions, in millimetres.
class DesignCanvas : public QGraphicsView {
    Q_OBJECT
public:
    explicit DesignCanvas(ReportDesigner& designer, QWidget* parent = nullptr);

    void SetPage(Page* page);
    Page* CurrentPage() const { return page_; }
    // Builds the scene again from the template (after a change of structure).
    void Rebuild();
    // Redraws the items and lays out the bands again (after a change of properties).
    void Refresh();
    void SetZoom(double factor);   // 1.0: the page at its size on a 96 dpi screen
    double Zoom() const { return zoom_; }

    // Where a band and an object lie in the scene (millimetres), for the tests.
    QRectF BandRect(const Band* band) const;
    QRectF ObjectRect(const VisualObject* object) const;
    // The view's pixel at a scene point.
    QPoint ViewPoint(const QPointF& sceneMm) const;

    static QString BandCaption(const Band& band);
    // The bands of a page in the order they are drawn: as they print.
    static QList<Band*> DesignOrder(const Page& page);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void drawBackground(QPainter* p, const QRectF& rect) override;

private:
    friend class ReportDesigner;
    struct Hit;
    enum class Drag { None, Move, Resize, BandHeight };
    Hit hitAt(const QPointF& scene) const;
    void layoutBands();
    Band* bandAtY(double y) const;

    ReportDesigner& designer_;
    Page* page_ = nullptr;
    double zoom_ = 1.0;
    QList<Band*> bands_;
    QHash<const Band*, double> bandTop_;     // scene y of each band's top
    Drag drag_ = Drag::None;
    int handle_ = -1;                        // 0..7 clockwise from the top-left corner
    QPointF pressScene_;
    QRectF startRect_;
    double startHeight_ = 0;
    ReportObject* dragged_ = nullptr;
    bool dragMoved_ = false;
};

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // Saves the template (false: save, true: save as); true when it was saved.
    using SaveHandler = std::function<bool(Report& report, bool saveAs)>;

    explicit ReportDesigner(Report& report, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // Shows the designer modally (through ui::ExecModal) over the report.
    static int Design(Report& report, SaveHandler onSave = {}, QWidget* parent = nullptr);

    SaveHandler OnSaveReport;

    Report& DesignedReport() { return report_; }
    Page* CurrentPage() const;
    void ShowPage(int index);
    ReportObject* Selected() const { return selected_; }
    void Select(ReportObject* object);
    bool Modified() const { return modified_; }

    // The commands, as the tool bar and the mouse give them.
    // An object of a template element ("memo", "picture", "line", "shape", "barcode") on
    // a band at a point of it (mm from the band's top-left corner); nullptr when refused.
    VisualObject* InsertObject(const QString& element, Band* band, const QPointF& at = {});
    // A band on the page, or under the selected band for the kinds that belong to one.
    Band* InsertBand(BandKind kind);
    DataSetDef* InsertDataSet();
    VariableDef* InsertVariable();
    Page* InsertPage();
    bool DeleteSelected();
    // Sets a property of the selected object from its text as the template file writes
    // it ("Center", "Left|Top", "#ff0000", "12.5"); the name with "name". False (with the
    // reason in the status line) when refused.
    bool SetSelectedProperty(const QString& property, const QString& text);
    QString SelectedPropertyText(const QString& property) const;
    // The grid's editor of a property of the selected object (nullptr when none).
    QWidget* PropertyEditor(const QString& property) const;
    // Puts the text box's contents into the selected object's text, SQL or expression.
    void ApplyText();
    // Moves or sizes the selected object (mm); refused for a locked one.
    bool SetSelectedRect(const QRectF& rect);
    // The messages of the template's check (unknown names, bad expressions).
    QStringList CheckTemplate();

    DesignCanvas* Canvas = nullptr;
    QToolBar* ToolBar = nullptr;
    QToolBar* FormatBar = nullptr;
    QTabBar* PageTabs = nullptr;
    QTreeWidget* Tree = nullptr;
    QTableWidget* Props = nullptr;
    QLabel* L_Text = nullptr;
    QPlainTextEdit* E_Text = nullptr;
    QPushButton* B_ApplyText = nullptr;
    QLabel* L_Status = nullptr;
    QAction* A_Save = nullptr;
    QAction* A_SaveAs = nullptr;
    QAction* A_Preview = nullptr;
    QAction* A_Check = nullptr;
    QAction* A_Delete = nullptr;
    QAction* A_Select = nullptr;
    QAction* A_Memo = nullptr;
    QAction* A_Picture = nullptr;
    QAction* A_Line = nullptr;
    QAction* A_Shape = nullptr;
    QAction* A_Barcode = nullptr;
    QMenu* M_Band = nullptr;
    QMenu* M_Data = nullptr;
    QComboBox* E_FontName = nullptr;
    QDoubleSpinBox* E_FontSize = nullptr;
    QAction* A_Bold = nullptr;
    QAction* A_Italic = nullptr;
    QAction* A_Underline = nullptr;
    QAction* A_AlignRight = nullptr;
    QAction* A_AlignCenter = nullptr;
    QAction* A_AlignLeft = nullptr;
    QAction* A_FrameAll = nullptr;
    QAction* A_FrameNone = nullptr;
    QComboBox* E_Zoom = nullptr;

    // The element the next click on a band inserts ("" when none).
    QString InsertTool() const;

public slots:
    void SaveClick();
    void SaveAsClick();
    void PreviewClick();
    void CheckClick();

signals:
    void SelectionChanged(report::ReportObject* object);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class DesignCanvas;
    void buildActions();
    void buildPanels();
    void fillTree();
    void fillProperties();
    void fillText();
    void syncFormatBar();
    void changed(bool structure);
    void setStatus(const QString& text, bool error = false);
    void markSaved();
    void updateTitle();
    void clearInsertTool();
    void fillPageTabs();
    bool isEditable(const ReportObject* o) const;
    bool applyProperty(ReportObject* o, const QString& property, const QString& text);
    void applyToText(const std::function<void(TextObject&)>& change);
    QTreeWidgetItem* treeItemOf(const ReportObject* o) const;
    QString textProperty(const ReportObject* o) const;

    Report& report_;
    ReportObject* selected_ = nullptr;
    bool modified_ = false;
    bool filling_ = false;
    QActionGroup* tools_ = nullptr;
};

} // namespace report
