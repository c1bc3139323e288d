#pragma once
// The opener service: shows a file in the desktop's viewer for its kind (a text file in the
// text viewer). The program is started with the path as its one argument, without a shell,
// and not waited for. Tests install a recording opener.

#include <QString>
#include <memory>

namespace ui {

class Abridor {
 public:
  virtual ~Abridor() = default;
  // False when no viewer could be started.
  virtual bool abre(const QString& caminho) = 0;
};

// The desktop's opener: xdg-open with the path.
class AbridorSistema : public Abridor {
 public:
  bool abre(const QString& caminho) override;
};

// The opener every routine asks; the desktop's unless replaced.
Abridor& abridor();
// Replaces the opener (nullptr restores the desktop's); returns the previous one.
std::shared_ptr<Abridor> setAbridor(std::shared_ptr<Abridor> a);

}  // namespace ui
