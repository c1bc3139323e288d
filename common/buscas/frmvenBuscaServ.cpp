#include "common/buscas/frmvenBuscaServ.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/buscas/ConsultaProdutos.h"
#include "common/buscas/GradeBusca.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "platform/widgets/ListGrid.h"

using namespace FuncoesDiv;

namespace Buscas {

SeletorSimples::SeletorSimples(const Linha& linha, QWidget* pai)
    : JanelaBuscaProdutos({linha.nome, "Busca de Produtos", 7830, 5415}, pai), linha_(linha) {
  connect(grdProdutos, &QAbstractItemView::doubleClicked, this, &SeletorSimples::grdProdutos_DblClick);
  connect(grdProdutos, &widgets::ListGrid::teclaEnter, this, &SeletorSimples::grdProdutos_DblClick);

  FiltroProdutos f;
  f.empresa = intEmpresa;
  f.estab = intEstab;
  f.tipos = linha_.tipos;
  const QString descricao = RetornoFormAtivo::LeTexto(objFormAtivo, CampoDescricao());
  if (!descricao.trimmed().isEmpty()) f.descricao = descricao;
  // The product's columns but its search copy, which serves the searches alone.
  auto colunasProduto = cnnBanco.columns(QStringLiteral("produtos"));
  colunasProduto.removeAll(QStringLiteral("prod_descr_busca"));
  const Consulta c = MontaConsultaItens(f, colunasProduto, cnnBanco.columns(QStringLiteral("produtos_detalhe")));
  // No column is formatted: the grid shows the values as they are.
  MostraConsulta(c, grdProdutos, rs_, c.grade.colunas.size());
}

void SeletorSimples::grdProdutos_DblClick() {
  // The product's code and description, by name: which columns come second and third depends
  // on the table's creation. A choice on an empty result chooses nothing.
  if (!devolve(objFormAtivo, CampoCodigo(), CampoDescricao(), QStringLiteral("prod_codigo"), QStringLiteral("prod_descr"),
               {Metodo()}))
    return;
  accept();
}

}  // namespace Buscas

frmvenBuscaServ::frmvenBuscaServ(QWidget* pai)
    : SeletorSimples({"frmvenBuscaServ", "tdbSCodigo", "tdbSDescricao", "LeServicos", {QStringLiteral("S")}}, pai) {}

frmvenBuscaDevo::frmvenBuscaDevo(QWidget* pai)
    : SeletorSimples({"frmvenBuscaDevo", "tdbDCodigo", "tdbDDescricao", "LeDevolveu", {}}, pai) {}
