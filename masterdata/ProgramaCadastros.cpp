#include "masterdata/ProgramaCadastros.h"

#include "common/buscas/RegistroBuscas.h"
#include "common/buscas/frmFiltroEstoque.h"
#include "common/shell/Formularios.h"
#include "common/shell/JanelasGerais.h"
#include "customers/Clientes.h"
#include "customers/FormulariosClientes.h"
#include "masterdata/BarraCadastros.h"
#include "masterdata/ExecutaBotaoCadastro.h"
#include "masterdata/atualizacao/frmAtualiza.h"
#include "masterdata/classificacao/Classificacao.h"
#include "masterdata/parceiros/FormulariosParceiros.h"
#include "masterdata/parceiros/Parceiros.h"
#include "masterdata/produtos/frmestProdutos.h"
#include "masterdata/registros/FormulariosRegistros.h"
#include "masterdata/registros/Registros.h"
#include "reports/cadastros/JanelasCadastros.h"
#include "reports/mala/frmccrCartasMala.h"

namespace Cadastros {

Shell::Programa Programa() { return {&DesenhaBarra, &ExecutaBotaoCadastro}; }

void RegistraFormularios() {
  // Window name -> factory, e.g. {"frmcadDepartamento", [] { return new frmcadDepartamento; }}.
  // General windows of both programs (see RegistraJanelasGerais): frmLoginSupervisor,
  // frmAlteraSenha, frmAlteracao, frmViewer, frmConsPreProd, frmccrClientes.
  const QList<QPair<QString, Formularios::Fabrica>> janelas = {};
  for (const auto& [nome, fabrica] : janelas) Formularios::Registra(nome, fabrica);
  Classificacao::RegistraFormularios();
  Produtos::RegistraFormularios();
  Registros::RegistraFormularios();
  Parceiros::RegistraFormularios();
  Atualizacao::RegistraFormularios();
  RelatoriosCadastros::RegistraFormularios();
  RelatoriosMala::RegistraFormularios();
  Formularios::RegistraJanelasGerais();
  Clientes::RegistraFormularios(false);
  Buscas::RegistraFormularios(false);
  // The stock filter (no window of either program opens it yet).
  Formularios::Registra(QStringLiteral("frmFiltroEstoque"), []() -> QWidget* { return new frmFiltroEstoque; });
}

}  // namespace Cadastros
