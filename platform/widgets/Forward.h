#pragma once
// The widget classes a screen's header names only by pointer: the Qt controls and layouts,
// the grids and the program's own boxes. A screen header includes this in place of its own
// list of forward declarations; its source includes the full headers it uses.

class QAction;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QShortcut;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace grid {
class GridView;
class TreeGridView;
enum class ExportFormat;
}

namespace ui {
class CurrencyEdit;
class DigitEdit;
class LatinEdit;
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}
