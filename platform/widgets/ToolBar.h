#pragma once
// The tool bar of bands and tools addressed by name (the main window's whole menu).
//
// A tool has a name, a numeric id, a caption, enabled/checked/visible flags, a numeric tag,
// a style and a group mark; a tool that opens a band (a menu entry, a submenu) names that
// band in subBand. A band holds its own tool entries in order; the same tool name may stand
// on several bands with a caption of its own on each, and a band may hold several entries
// of one name (two windows of one name in the window list). The bar also keeps the tool
// collection: the definition of every tool, including tools placed on no band.
//
// State set through the bar (setEnabled, setChecked, setVisible) applies to every entry of
// that name, on every band and in the collection; Band::tool() reaches one entry.
// A tool also carries its category and the name of the window it opens, which the user
// register reads from the layout to give rights per tool and per window.
// The model has no widgets: ToolBarView shows it in a QMainWindow. Save and Load keep the
// whole layout in a file of our own format (JSON, "tempbotoes.tb").

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QString>
#include <optional>

namespace widgets {

struct Tool {
  QString name;
  int id = 0;
  QString caption;
  QString description;  // tool tip
  bool enabled = true;
  bool checked = false;
  bool visible = true;
  int tag = 0;
  int style = 0;
  bool beginGroup = false;  // a separator before this entry
  QString subBand;          // the band this tool opens, empty for a plain tool
  QString category;         // the tool's category in the design ("Saidas")
  QString form;             // the window the tool opens, empty when it opens none

  bool operator==(const Tool&) const = default;
};

enum class BandType { Normal = 0, MenuBar = 1, Popup = 2 };

class Band {
 public:
  Band() = default;
  Band(QString name, QString caption, BandType type) : name_(std::move(name)), caption_(std::move(caption)), type_(type) {}

  const QString& name() const { return name_; }
  const QString& caption() const { return caption_; }
  BandType type() const { return type_; }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  void setCaption(const QString& c) { caption_ = c; }

  int count() const { return tools_.size(); }
  // Entries are numbered from 0.
  Tool& at(int i) { return tools_[i]; }
  const Tool& at(int i) const { return tools_[i]; }
  const QList<Tool>& tools() const { return tools_; }
  // The first entry of that name, or nullptr.
  Tool* tool(const QString& name);
  const Tool* tool(const QString& name) const;
  int indexOf(const QString& name) const;  // -1 when absent

  Tool& add(const Tool& t);
  // Removes the first entry of that name; false when there is none.
  bool remove(const QString& name);
  void removeAt(int i) { tools_.removeAt(i); }
  void clear() { tools_.clear(); }

  bool operator==(const Band&) const = default;

 private:
  QString name_;
  QString caption_;
  BandType type_ = BandType::Normal;
  bool visible_ = true;
  QList<Tool> tools_;
};

class ToolBar : public QObject {
  Q_OBJECT
 public:
  explicit ToolBar(QObject* parent = nullptr) : QObject(parent) {}

  // ---- tool collection
  // Defines a tool (appended to the collection; a second definition of a name is kept
  // as a further collection entry).
  Tool& define(const Tool& t);
  // The first definition of that name, or nullptr.
  Tool* definition(const QString& name);
  const QList<Tool>& collection() const { return collection_; }

  // ---- bands
  Band& addBand(const QString& name, const QString& caption, BandType type);
  Band* band(const QString& name);
  const Band* band(const QString& name) const;
  const QList<Band>& bands() const { return bands_; }
  // Places a defined tool on a band (a copy of its definition); caption, when given,
  // replaces the definition's caption on this band only. Raises when the tool is undefined.
  Tool& place(const QString& bandName, const QString& toolName, const QString& caption = {},
              bool beginGroup = false);

  // ---- state by name, over every entry of the name
  bool exists(const QString& name) const;
  void setEnabled(const QString& name, bool on);
  void setChecked(const QString& name, bool on);
  void setVisible(const QString& name, bool on);
  void setCaption(const QString& name, const QString& caption);
  void setTag(const QString& name, int tag);
  void setCategory(const QString& name, const QString& category);
  void setForm(const QString& name, const QString& form);
  // The first entry of that name (collection first, then bands in order); raises
  // vb::Error 5 ("Invalid procedure call") when the bar has no tool of that name.
  const Tool& tool(const QString& name) const;
  bool enabled(const QString& name) const { return tool(name).enabled; }
  bool checked(const QString& name) const { return tool(name).checked; }

  // ---- display
  // Tells the view that bands or tools were added or removed (lays the bar out again).
  void RecalcLayout() { emit layoutChanged(); }
  // Tells the view to show the current state of the tools.
  void Refresh() { emit refreshed(); }
  // Shows a band as a pop-up at a screen position (the band's opening runs first).
  void PopupMenu(const QString& bandName, const QPoint& globalPos);

  // ---- events
  // A click on an entry: emits toolClick with a copy of the entry. Disabled or hidden
  // tools do not click. Returns whether the click was delivered.
  bool click(const Tool& entry);
  // Clicks the first entry of that name (as the user would), for callers and tests.
  bool click(const QString& name);
  // A band is about to open (its pop-up or menu): emits bandOpen so that its owner can
  // rebuild it.
  void open(const QString& bandName) { emit bandOpen(bandName); }

  // ---- layout file
  // Writes every band and tool, with their state, to the file (replaced). Raises
  // vb::Error 75 when it cannot be written.
  void Save(const QString& path) const;
  // Replaces the whole layout by the file's; raises vb::Error 53 when the file is missing
  // and 13 when it is not a layout of ours.
  void Load(const QString& path);
  void clear();

 signals:
  void toolClick(const widgets::Tool& tool);
  void bandOpen(const QString& band);
  void layoutChanged();
  void refreshed();
  void popupRequested(const QString& band, const QPoint& globalPos);

 private:
  template <class F>
  void forEach(const QString& name, F f);

  QList<Tool> collection_;
  QList<Band> bands_;
};

}  // namespace widgets

Q_DECLARE_METATYPE(widgets::Tool)
