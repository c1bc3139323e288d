#pragma once
// A band of a design: report header and footer, page header and footer, the group headers
// and footers, and the detail. Its height is in twips (0 allowed); its visibility may change
// at report start, in FetchData and in its own Format event, which runs each time the
// section is laid out, before its controls are read. Its BeforePrint event runs after that,
// once the text of every box is worked out (formats and sums applied): there each box's
// text() is the text it will show, and setText replaces it for that one print.

#include "platform/report/Controls.h"
#include "platform/report/Units.h"

#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class Report;

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

class Section {
 public:
  Section(Report* report, SectionKind kind, QString name);
  ~Section();
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;

  Report* report() const { return report_; }
  SectionKind kind() const { return kind_; }
  const QString& name() const { return name_; }

  double height() const { return height_; }
  void setHeight(double h) { height_ = h; }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  // Moved whole to the next page when it does not fit on this one (and fits on a page);
  // otherwise split between lines. On by default.
  bool keepTogether() const { return keepTogether_; }
  void setKeepTogether(bool k) { keepTogether_ = k; }
  NewPage newPage() const { return newPage_; }
  void setNewPage(NewPage p) { newPage_ = p; }
  // Whether growing controls may make the section taller than its height.
  bool canGrow() const { return canGrow_; }
  void setCanGrow(bool g) { canGrow_ = g; }

  // Group headers: the group's key is the value of `groupField` when the design names one,
  // else the value the design keeps on the header with setGroupValue (it may read it back);
  // with neither, the group spans the whole report. A change of key at a row starts a new
  // group there (and a new group at every level inside it).
  const QString& groupField() const { return groupField_; }
  void setGroupField(const QString& f) { groupField_ = f; }
  const QVariant& groupValue() const { return groupValue_; }
  void setGroupValue(const QVariant& v) { groupValue_ = v; }
  // Printed again at the top of every page on which its group goes on.
  bool repeat() const { return repeat_; }
  void setRepeat(bool r) { repeat_ = r; }
  GroupKeepTogether groupKeepTogether() const { return groupKeep_; }
  void setGroupKeepTogether(GroupKeepTogether k) { groupKeep_ = k; }
  // The other section of a group pair.
  Section* partner() const { return partner_; }

  // The Format event.
  std::function<void()> onFormat;
  // The BeforePrint event (not raised for a hidden section).
  std::function<void()> onBeforePrint;

  Label& addLabel(const QString& name, double left, double top, double width, double height,
                  const QString& caption = {});
  TextBox& addTextBox(const QString& name, double left, double top, double width, double height,
                      const QString& dataField = {});
  Line& addLine(const QString& name, double x1, double y1, double x2, double y2);
  Shape& addShape(const QString& name, double left, double top, double width, double height,
                  ShapeKind shape = ShapeKind::Rectangle);
  Picture& addPicture(const QString& name, double left, double top, double width, double height);
  SubReport& addSubReport(const QString& name, double left, double top, double width, double height);

  // By name without regard to case; nullptr when absent.
  Control* control(const QString& name) const;
  template <class T>
  T* find(const QString& name) const {
    return dynamic_cast<T*>(control(name));
  }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

 private:
  friend class Report;
  template <class T, class... A>
  T& add(const QString& name, A&&... args);

  Report* report_;
  SectionKind kind_;
  QString name_;
  double height_ = 0;
  bool visible_ = true;
  bool keepTogether_ = true;
  bool canGrow_ = true;
  NewPage newPage_ = NewPage::None;
  QString groupField_;
  QVariant groupValue_;
  bool repeat_ = false;
  GroupKeepTogether groupKeep_ = GroupKeepTogether::None;
  Section* partner_ = nullptr;
  std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace report
