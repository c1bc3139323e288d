#include "common/buscas/frmvenBuscaServ.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/buscas/ConsultaProdutos.h"
#include "common/buscas/GradeBusca.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "platform/widgets/ListGrid.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace Buscas {

SeletorSimples::SeletorSimples(const Linha& linha, QWidget* pai) : QDialog(pai), linha_(linha) {
  setObjectName(QString::fromLatin1(linha_.nome));
  setWindowTitle(QStringLiteral("Busca de Produtos"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(Pixels(7830), Pixels(5415));

  auto* geral = new QVBoxLayout(this);
  geral->addWidget(new QLabel(QStringLiteral("Arraste qualquer coluna até aqui para criar um agrupamento"), this));
  grdProdutos = new widgets::ListGrid(this);
  grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
  grdProdutos->setAlternatingRowColors(true);
  grdProdutos->setMantemColunas(true);
  geral->addWidget(grdProdutos, 1);
  connect(grdProdutos, &QAbstractItemView::doubleClicked, this, &SeletorSimples::grdProdutos_DblClick);
  connect(grdProdutos, &widgets::ListGrid::teclaEnter, this, &SeletorSimples::grdProdutos_DblClick);

  FiltroProdutos f;
  f.empresa = intEmpresa;
  f.estab = intEstab;
  f.tipos = linha_.tipos;
  const QString descricao = RetornoFormAtivo::LeTexto(objFormAtivo, CampoDescricao());
  if (!descricao.trimmed().isEmpty()) f.descricao = descricao;
  const Consulta c = MontaConsultaItens(f, cnnBanco.columns(QStringLiteral("produtos")),
                                        cnnBanco.columns(QStringLiteral("produtos_detalhe")));
  // No column is formatted: the grid shows the values as they are.
  MostraConsulta(c, grdProdutos, rs_, c.grade.colunas.size());
}

void SeletorSimples::grdProdutos_DblClick() {
  // A choice on an empty result chooses nothing.
  if (!rs_ || !rs_->isOpen() || rs_->Bof() || rs_->Eof()) return;
  QWidget* chamador = objFormAtivo;
  const QString codigo = CampoCodigo(), descricao = CampoDescricao();
  // The product's code and description, by name: which columns come second and third depends
  // on the table's creation. A caller without both fields gets nothing.
  if (chamador && RetornoFormAtivo::Controle(chamador, codigo) && RetornoFormAtivo::Controle(chamador, descricao)) {
    RetornoFormAtivo::Escreve(chamador, codigo, NuloTexto(rs_->value(QStringLiteral("prod_codigo"))));
    RetornoFormAtivo::Escreve(chamador, descricao, NuloTexto(rs_->value(QStringLiteral("prod_descr"))));
    RetornoFormAtivo::Chama(chamador, Metodo());
  }
  accept();
}

}  // namespace Buscas

frmvenBuscaServ::frmvenBuscaServ(QWidget* pai)
    : SeletorSimples({"frmvenBuscaServ", "tdbSCodigo", "tdbSDescricao", "LeServicos", {QStringLiteral("S")}}, pai) {}

frmvenBuscaDevo::frmvenBuscaDevo(QWidget* pai)
    : SeletorSimples({"frmvenBuscaDevo", "tdbDCodigo", "tdbDDescricao", "LeDevolveu", {}}, pai) {}
