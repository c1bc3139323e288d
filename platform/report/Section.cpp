#include "platform/report/Section.h"

#include "platform/report/Report.h"
#include "platform/vb/Error.h"

namespace report {

Section::Section(Report* report, SectionKind kind, QString name)
    : report_(report), kind_(kind), name_(std::move(name)) {}

Section::~Section() = default;

template <class T, class... A>
T& Section::add(const QString& name, A&&... args) {
  if (!name.isEmpty() && report_ && report_->control(name))
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Já existe um controle chamado %1 no relatório.").arg(name));
  auto c = std::make_unique<T>(this, name, std::forward<A>(args)...);
  T& ref = *c;
  controls_.push_back(std::move(c));
  return ref;
}

Label& Section::addLabel(const QString& name, double l, double t, double w, double h, const QString& caption) {
  return add<Label>(name, QRectF(l, t, w, h), caption);
}

TextBox& Section::addTextBox(const QString& name, double l, double t, double w, double h, const QString& field) {
  return add<TextBox>(name, QRectF(l, t, w, h), field);
}

Line& Section::addLine(const QString& name, double x1, double y1, double x2, double y2) {
  return add<Line>(name, QPointF(x1, y1), QPointF(x2, y2));
}

Shape& Section::addShape(const QString& name, double l, double t, double w, double h, ShapeKind shape) {
  return add<Shape>(name, QRectF(l, t, w, h), shape);
}

Picture& Section::addPicture(const QString& name, double l, double t, double w, double h) {
  return add<Picture>(name, QRectF(l, t, w, h));
}

SubReport& Section::addSubReport(const QString& name, double l, double t, double w, double h) {
  return add<SubReport>(name, QRectF(l, t, w, h));
}

Control* Section::control(const QString& name) const {
  for (const auto& c : controls_)
    if (c->name().compare(name, Qt::CaseInsensitive) == 0) return c.get();
  return nullptr;
}

}  // namespace report
