// VeskCadastros: the master-data program.

#include "common/shell/Aplicacao.h"
#include "common/shell/Inicio.h"
#include "masterdata/ProgramaCadastros.h"
#include "platform/ui/Alocador.h"
#include "platform/ui/TraducoesQt.h"
#include "platform/widgets/Estilo.h"

#include <QApplication>

int main(int argc, char** argv) {
  ui::AjustaAlocador();
  Inicio::Aplicacao app(argc, argv);
  app.setApplicationName(QStringLiteral("VeskCadastros"));
  app.setApplicationVersion(QStringLiteral(VESK_VERSAO));
  ui::CarregaTraducoesQt();
  widgets::InstalaEstilo();
  Cadastros::RegistraFormularios();
  auto menu = Inicio::Main(Cadastros::Programa());
  if (!menu) return 0;
  return app.exec();
}
