#include "masterdata/ExecutaBotaoCadastro.h"

#include "common/shell/ExecutaBotaoGeral.h"
#include "platform/ui/Screen.h"

#include <QWidget>

namespace Cadastros {

const QList<Linha>& Tabela() {
  using Despacho::Modo;
  static const QList<Linha> t = {
      {"btnCadastrosEmpresas", "frmcadEmpresas", Modo::Modeless, {}},
      {"btnEstab", "frmcadEstab", Modo::Modeless, {}},
      {"btnCadastrosForn", "frmccpFornecedores", Modo::Modeless, {}},
      {"btnCadastrosClientes", "frmccrClientes", Modo::Modeless, {}},
      {"btnCadGrupos", "frmcadGrupos", Modo::Modeless, {}},
      {"btnManutCliFor", "frmcadManutClientes", Modo::Modeless, {}},
      {"btncadMedicos", "frmcadMedicos", Modo::Modeless, {}},
      {"btnCadastrosColab", "frmcadColaboradores", Modo::Modeless, {}},
      {"btnCadCom", "frmcadComissoes", Modo::Modeless, {}},
      {"btnCadConv", "frmcadConvenios", Modo::Modeless, {}},
      {"btnCadastrosCentros", "frmcadCCusto", Modo::Modeless, {}},
      {"btnCadastrosContas", "frmcadPlanoContas", Modo::Modeless, {}},
      {"btnCadDebCredBancos", "frmcadOperDC", Modo::Modeless, "B"},
      {"btnCadDebCredCaixa", "frmcadOperDC", Modo::Modeless, "C"},
      {"btnCadDebCredComissao", "frmcadOperDC", Modo::Modeless, "M"},
      {"btnCadastrosEspecies", "frmcadEspecies", Modo::Modeless, {}},
      {"btnECDeptos", "frmestDeptos", Modo::Modeless, {}},
      {"btnECClasse", "frmestClasses", Modo::Modeless, {}},
      {"btnECSub", "frmestSubClasses", Modo::Modeless, {}},
      {"btnECColecao", "frmestColecao", Modo::Modeless, {}},
      {"btncadFabricantes", "frmcadFabricantes", Modo::Modeless, {}},
      {"btncadEspecificacoes", "frmcadEspecificacoes", Modo::Modeless, {}},
      {"btncadPrinAtivo", "frmcadPrinAtivo", Modo::Modeless, {}},
      {"btnECProd", "frmestProdutos", Modo::Modeless, {}},
      {"btnECTabPre", "frmestTabPrecos", Modo::Modeless, {}},
      {"btnECPrecos", "frmestPrecos", Modo::Modeless, {}},
      {"btnCadastroCond", "frmcadCondicoes", Modo::Modeless, {}},
      {"btnCadClasFiscal", "frmcadClasFiscal", Modo::Modeless, {}},
      {"btnCadNatOper", "frmcadNatOper", Modo::Modeless, {}},
      {"btntipodocto", "frmcadTipoDocto", Modo::Modeless, {}},
      {"btnTipoManut", "frmcadTipoManut", Modo::Modeless, {}},
      {"btnPOS", "frmcadPOS", Modo::Modeless, {}},
      {"btncadEmpConv", "frmcadEmpConveniadas", Modo::Modeless, {}},
      {"btnCadastrosRelCidade", "frmCadRelCidade", Modo::Modeless, {}},
      {"btnCadastrosRelGrupos", "frmcadRelGrupos", Modo::Modeless, {}},
      {"btnccrCartasMala", "frmccrCartasMala", Modo::Modeless, {}},
      {"btnCadastrosRelConveniada", "frmRelEmpresasConveniadas", Modo::Modeless, {}},
      {"btnCadastrosRelProdAliquota", "frmRelProdAliquota", Modo::Modeless, {}},
      {"btnCadastrosRelProdComiss", "frmRelProdutosComissionados", Modo::Modeless, {}},
      // Top-level windows, not MDI children.
      {"atuEmpConv", "frmAtualizaEmpConveniadas", Modo::Modeless, {}},
      {"atuCadProd", "frmAtualizaProdutos", Modo::Modeless, {}},
      {"atuRegrasConv", "frmAtualizaRegras", Modo::Modeless, {}},
  };
  return t;
}

}  // namespace Cadastros

void ExecutaBotaoCadastro(const QString& f) {
  ui::screen().setMousePointer(ui::vbHourglass);
  ExecutaBotaoGeral(f);
  if (f == QLatin1String("btnJanelasCascata")) {
    Despacho::Cascata();
  } else if (f == QLatin1String("btnJanelasFechar")) {
    Despacho::FechaTodas();
  } else {
    for (const Cadastros::Linha& l : Cadastros::Tabela())
      if (l.ferramenta == f) {
        QWidget* w = Despacho::AbreUnica(l.janela, l.modo);
        if (!l.tipo.isEmpty())
          if (auto* alvo = dynamic_cast<Cadastros::AlvoTipoOperacao*>(w)) alvo->DefineTipo(l.tipo, true);
        break;
      }
  }
  Despacho::TrazParaFrente(f);
  ui::screen().setMousePointer(ui::vbDefault);
}
