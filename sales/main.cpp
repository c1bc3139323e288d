// VeskVendas: the sales program.

#include "common/shell/Aplicacao.h"
#include "common/shell/Inicio.h"
#include "platform/ui/Alocador.h"
#include "platform/ui/TraducoesQt.h"
#include "platform/widgets/Estilo.h"
#include "sales/ProgramaVendas.h"

#include <QApplication>

int main(int argc, char** argv) {
  ui::AjustaAlocador();
  Inicio::Aplicacao app(argc, argv);
  app.setApplicationName(QStringLiteral("VeskVendas"));
  app.setApplicationVersion(QStringLiteral(VESK_VERSAO));
  ui::CarregaTraducoesQt();
  widgets::InstalaEstilo();
  Vendas::RegistraFormularios();
  auto menu = Inicio::Main(Vendas::Programa());
  if (!menu) return 0;
  return app.exec();
}
