#include "common/shell/Aplicacao.h"

#include "common/FuncoesDiv.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

namespace Inicio {

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const vb::Error& e) {
    vb::Err().Set(e);
    RelataErroSolto(receiver, nullptr);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    RelataErroSolto(receiver, nullptr);
  } catch (...) {
    RelataErroSolto(receiver, "Erro desconhecido.");
  }
  return false;
}

void RelataErroSolto(const QObject* receiver, const char* texto, int numero) {
  if (texto) {
    vb::Err().Number = numero;
    vb::Err().Description = QString::fromUtf8(texto);
  }
  const QString descricao = vb::Err().Description;
  QString local = QStringLiteral("Aplicacao.notify");
  if (receiver && !receiver->objectName().isEmpty()) local += QLatin1Char(' ') + receiver->objectName();
  try {
    FuncoesDiv::GravaLogErro(local);
  } catch (...) {
    // a log that cannot be written does not hide the message
  }
  try {
    ui::screen().setMousePointer(ui::vbDefault);
    ui::messages().show(QStringLiteral("Ocorreu um erro inesperado. A operação não foi concluída.") + QChar(13) + descricao,
                        ui::Critical, QStringLiteral("Vesk"));
  } catch (...) {
  }
}

}  // namespace Inicio
