#pragma once
// The controls of a report section. Geometry is in twips from the top left corner of the
// section. Designs keep pointers to the controls they change at run time (captions, texts,
// colours, visibility); every change holds until it is changed again.

#include "platform/report/Fields.h"
#include "platform/report/Units.h"

#include <QColor>
#include <QVariant>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>

namespace report {

class Report;
class Section;

namespace detail {
struct FontEntry;
}

// What the engine last resolved a text control's font to: its measures, and its index among
// the fonts of the document of run `run`. Valid while the control's font equals `spec`.
struct FontMemo {
  FontSpec spec;
  const detail::FontEntry* entry = nullptr;
  quint64 run = 0;
  int docFont = -1;
};

class Control {
 public:
  enum class Kind { Label, TextBox, Line, Shape, Picture, SubReport };
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const QString& name() const { return name_; }
  Section* section() const { return section_; }

  double left() const { return rect_.left(); }
  double top() const { return rect_.top(); }
  double width() const { return rect_.width(); }
  double height() const { return rect_.height(); }
  QRectF geometry() const { return rect_; }
  virtual void setGeometry(const QRectF& r) { rect_ = r; }
  void setLeft(double v) { setGeometry(QRectF(v, top(), width(), height())); }
  void setTop(double v) { setGeometry(QRectF(left(), v, width(), height())); }
  void setWidth(double v) { setGeometry(QRectF(left(), top(), v, height())); }
  void setHeight(double v) { setGeometry(QRectF(left(), top(), width(), v)); }

  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }

 protected:
  Control(Kind kind, Section* section, QString name, const QRectF& rect)
      : kind_(kind), section_(section), name_(std::move(name)), rect_(rect) {}

 private:
  Kind kind_;
  Section* section_;
  QString name_;
  QRectF rect_;
  bool visible_ = true;
};

// What labels and text boxes share: font, colours, alignment and wrapping.
class TextControl : public Control {
 public:
  FontSpec& font() { return font_; }
  const FontSpec& font() const { return font_; }
  void setFont(const FontSpec& f) { font_ = f; }
  void setFontSize(double points) { font_.size = points; }
  void setBold(bool b) { font_.bold = b; }
  void setItalic(bool i) { font_.italic = i; }
  // The engine's memo, checked against font() at each use: designs change the font through
  // the reference font() gives.
  FontMemo& fontMemo() const { return fontMemo_; }

  QColor foreColor() const { return fore_; }
  void setForeColor(const QColor& c) { fore_ = c; }
  // Invalid (the default) is transparent.
  QColor backColor() const { return back_; }
  void setBackColor(const QColor& c) { back_ = c; }

  Align alignment() const { return align_; }
  void setAlignment(Align a) { align_ = a; }
  VAlign verticalAlignment() const { return valign_; }
  void setVerticalAlignment(VAlign a) { valign_ = a; }

  // Wrapped at word boundaries to the control's width (the default); otherwise one line per
  // line break of the text, cut at the right edge.
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool w) { wordWrap_ = w; }
  // Grows downwards to show all its text, pushing the controls below it and the section;
  // a section that grows past the page flows on to the next page line by line.
  bool canGrow() const { return canGrow_; }
  void setCanGrow(bool g) { canGrow_ = g; }

 protected:
  using Control::Control;

 private:
  FontSpec font_;
  mutable FontMemo fontMemo_;
  QColor fore_ = Qt::black;
  QColor back_;
  Align align_ = Align::Left;
  VAlign valign_ = VAlign::Top;
  bool wordWrap_ = true;
  bool canGrow_ = false;
};

class Label : public TextControl {
 public:
  Label(Section* s, QString name, const QRectF& r, QString caption)
      : TextControl(Kind::Label, s, std::move(name), r), caption_(std::move(caption)) {}
  const QString& caption() const { return caption_; }
  void setCaption(const QString& c) { caption_ = c; }

 private:
  QString caption_;
};

// Shows, in this order of precedence: the page number or count (pageValue), a summary of
// its data field (summaryType), the value of its data field, or the text code put into it.
// The value passes through the VB format string when there is one. In its section's Format
// event a bound box offers its field's value as dataValue() (a group or report summary box
// its summary so far, in a footer the whole group's); a text set there is shown as
// it is, in place of the formatted value, for that one time.
class TextBox : public TextControl {
 public:
  TextBox(Section* s, QString name, const QRectF& r, QString dataField)
      : TextControl(Kind::TextBox, s, std::move(name), r) {
    setDataField(dataField);
  }

  const QString& text() const { return text_; }
  void setText(const QString& t) {
    text_ = t;
    textSet_ = true;
  }
  const QVariant& dataValue() const { return dataValue_; }
  // Called by the engine before its section's Format event.
  void beginFormat(const QVariant& value) {
    dataValue_ = value;
    textSet_ = false;
  }
  bool textSetInFormat() const { return textSet_; }
  // Called by the engine around its section's BeforePrint event: while it runs the box holds
  // the text it will show; endPrint gives the text to show and puts the box's own text back.
  void beginPrint(const QString& shown) {
    saved_ = text_;
    savedSet_ = textSet_;
    text_ = shown;
  }
  QString endPrint() {
    QString shown = std::move(text_);
    text_ = std::move(saved_);
    textSet_ = savedSet_;
    return shown;
  }
  // The field shown (or summed), matched without regard to case.
  const QString& dataField() const { return dataField_; }
  void setDataField(const QString& f) {
    dataField_ = f;
    key_ = f.toLower();
    fieldMemo_ = {};
  }
  const QString& fieldKey() const { return key_; }
  // The engine's memo of the field that fieldKey() found.
  FieldMemo& fieldMemo() const { return fieldMemo_; }
  const QString& outputFormat() const { return format_; }
  void setOutputFormat(const QString& f) { format_ = f; }

  SummaryType summaryType() const { return summaryType_; }
  SummaryFunc summaryFunc() const { return summaryFunc_; }
  // The group header whose group a Group summary covers; empty: the group of the section
  // that holds the box, or the innermost group for a box in the detail.
  const QString& summaryGroup() const { return summaryGroup_; }
  void setSummary(SummaryType type, SummaryFunc func = SummaryFunc::Sum, const QString& group = {}) {
    summaryType_ = type;
    summaryFunc_ = func;
    summaryGroup_ = group;
  }

  PageValue pageValue() const { return pageValue_; }
  void setPageValue(PageValue v) { pageValue_ = v; }

 private:
  QString text_, dataField_, key_, format_, summaryGroup_, saved_;
  QVariant dataValue_;
  mutable FieldMemo fieldMemo_;
  bool textSet_ = false;
  bool savedSet_ = false;
  SummaryType summaryType_ = SummaryType::None;
  SummaryFunc summaryFunc_ = SummaryFunc::Sum;
  PageValue pageValue_ = PageValue::None;
};

class Line : public Control {
 public:
  Line(Section* s, QString name, QPointF p1, QPointF p2)
      : Control(Kind::Line, s, std::move(name), QRectF(p1, p2).normalized()), p1_(p1), p2_(p2) {}
  QPointF p1() const { return p1_; }
  QPointF p2() const { return p2_; }
  void setPoints(QPointF p1, QPointF p2) {
    p1_ = p1;
    p2_ = p2;
    Control::setGeometry(QRectF(p1, p2).normalized());
  }
  void setGeometry(const QRectF& r) override;
  // In screen pixels: 1 is 15 twips.
  double lineWeight() const { return weight_; }
  void setLineWeight(double w) { weight_ = w; }
  QColor lineColor() const { return color_; }
  void setLineColor(const QColor& c) { color_ = c; }
  LineStyle lineStyle() const { return style_; }
  void setLineStyle(LineStyle s) { style_ = s; }

 private:
  QPointF p1_, p2_;
  double weight_ = 1;
  QColor color_ = Qt::black;
  LineStyle style_ = LineStyle::Solid;
};

class Shape : public Control {
 public:
  Shape(Section* s, QString name, const QRectF& r, ShapeKind shape)
      : Control(Kind::Shape, s, std::move(name), r), shape_(shape) {}
  ShapeKind shape() const { return shape_; }
  void setShape(ShapeKind k) { shape_ = k; }
  double lineWeight() const { return weight_; }
  void setLineWeight(double w) { weight_ = w; }
  QColor lineColor() const { return color_; }
  void setLineColor(const QColor& c) { color_ = c; }
  LineStyle lineStyle() const { return style_; }
  void setLineStyle(LineStyle s) { style_ = s; }
  QColor backColor() const { return back_; }  // invalid = transparent
  void setBackColor(const QColor& c) { back_ = c; }

 private:
  ShapeKind shape_;
  double weight_ = 1;
  QColor color_ = Qt::black;
  LineStyle style_ = LineStyle::Solid;
  QColor back_;
};

class Picture : public Control {
 public:
  Picture(Section* s, QString name, const QRectF& r) : Control(Kind::Picture, s, std::move(name), r) {}
  const QImage& image() const { return image_; }
  void setImage(const QImage& img) { image_ = img; }
  // Loads a picture file (BMP, PNG, JPEG...); false, with the picture emptied, when the file
  // is missing or unreadable.
  bool load(const QString& path);
  void clear() { image_ = QImage(); }
  SizeMode sizeMode() const { return mode_; }
  void setSizeMode(SizeMode m) { mode_ = m; }

 private:
  QImage image_;
  SizeMode mode_ = SizeMode::Zoom;
};

// A child design run in full each time its section is laid out; its rows flow inside the
// parent's section, which grows (or shrinks) to their height. The child's page header and
// footer are not printed.
class SubReport : public Control {
 public:
  SubReport(Section* s, QString name, const QRectF& r);
  ~SubReport() override;
  Report* report() const { return report_; }
  void setReport(Report* r);                   // not owned
  void setReport(std::unique_ptr<Report> r);   // owned
  // Shrinks to the child's height when it prints less than the control's height.
  bool canShrink() const { return canShrink_; }
  void setCanShrink(bool s) { canShrink_ = s; }

 private:
  Report* report_ = nullptr;
  std::unique_ptr<Report> owned_;
  bool canShrink_ = true;
};

}  // namespace report
