#include "platform/report/Controls.h"

#include "platform/report/Report.h"

#include <QFileInfo>
#include <QImageReader>

namespace report {

void Line::setGeometry(const QRectF& r) {
  // Moving a line's box moves its ends with it, keeping their corners.
  const QRectF old = geometry();
  auto map = [&](QPointF p) {
    const double fx = old.width() ? (p.x() - old.left()) / old.width() : 0;
    const double fy = old.height() ? (p.y() - old.top()) / old.height() : 0;
    return QPointF(r.left() + fx * r.width(), r.top() + fy * r.height());
  };
  p1_ = map(p1_);
  p2_ = map(p2_);
  Control::setGeometry(r);
}

bool Picture::load(const QString& path) {
  image_ = QImage();
  if (!QFileInfo(path).isFile()) return false;
  QImageReader reader(path);
  reader.setAutoTransform(true);
  image_ = reader.read();
  return !image_.isNull();
}

SubReport::SubReport(Section* s, QString name, const QRectF& r)
    : Control(Kind::SubReport, s, std::move(name), r) {}

SubReport::~SubReport() = default;

void SubReport::setReport(Report* r) {
  owned_.reset();
  report_ = r;
}

void SubReport::setReport(std::unique_ptr<Report> r) {
  owned_ = std::move(r);
  report_ = owned_.get();
}

}  // namespace report
