#include "authorisers/frmCadNovoProduto.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"
#include "platform/widgets/CaixaNumero.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmCadNovoProduto::frmCadNovoProduto(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmCadNovoProduto"));
  setWindowTitle(QStringLiteral("Cadastro de Produto"));
  tdbCodigo = new QLineEdit(this);
  tdbCodigo->setObjectName(QStringLiteral("tdbCodigo"));
  tdbCodigo->setMaxLength(20);
  tdbDescricao = new QLineEdit(this);
  tdbDescricao->setObjectName(QStringLiteral("tdbDescricao"));
  tdbDescricao->setMaxLength(60);
  tdbPreco = new CaixaDinheiro(this);
  tdbPreco->setObjectName(QStringLiteral("tdbPreco"));
  Command1 = new QPushButton(QStringLiteral("Gravar"), this);
  Command1->setObjectName(QStringLiteral("Command1"));

  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
  g->addWidget(tdbCodigo, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Descrição"), this), 1, 0);
  g->addWidget(tdbDescricao, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Preço"), this), 2, 0);
  g->addWidget(tdbPreco, 2, 1);
  g->addWidget(Command1, 3, 1, Qt::AlignRight);
  resize(420, sizeHint().height());
  connect(Command1, &QPushButton::clicked, this, &frmCadNovoProduto::Command1_Click);
}

void frmCadNovoProduto::avisa(const QString& texto, QWidget* foco) {
  strMensagem = texto;
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Cadastro de Produto");
  FuncoesDiv::Mensagem();
  if (foco) foco->setFocus();
}

void frmCadNovoProduto::Command1_Click() {
  const QString codigo = tdbCodigo->text().trimmed();
  const QString descricao = tdbDescricao->text().trimmed();
  if (codigo.isEmpty()) return avisa(QStringLiteral("Informe o código do produto"), tdbCodigo);
  if (descricao.isEmpty()) return avisa(QStringLiteral("Informe a descrição do produto"), tdbDescricao);
  const std::optional<vb::Currency> preco = tdbPreco->dinheiro();
  if (!preco || preco->isZero()) return avisa(QStringLiteral("Informe o preço do produto"), tdbPreco);
  if (preco->sign() < 0) return avisa(QStringLiteral("O preço do produto não pode ser negativo."), tdbPreco);

  db::Recordset rs;
  strSql = QStringLiteral("select prod_codigo from produtos where prod_codigo = ?");
  if (!FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1, {codigo})) return;
  if (!rs.Eof()) return avisa(QStringLiteral("Código já cadastrado."), tdbCodigo);

  const QDate hoje = ui::clock().today();
  bool aberta = false;
  try {
    cnnBanco.BeginTrans();
    aberta = true;
    cnnBanco.Execute(QStringLiteral("insert into produtos (prod_codigo, prod_descr, prod_unidade, prod_pesoliq, "
                                    "prod_pesobruto, prod_tipo, prod_calcpeso, dat_alteracao, prod_descr_det, "
                                    "prod_qtde_emb) values (?, ?, 'UN', 0, 0, 'P', 0, ?, ?, 1)"),
                     {codigo, descricao, hoje, descricao});
    cnnBanco.Execute(QStringLiteral("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_cusme, "
                                    "prod_estini, prod_dtestini, prod_estatual, prod_estmin, prod_ultcusme, "
                                    "prod_situacao, prod_valorultcompra, prod_valorpencompra, prod_valorantcompra, "
                                    "dat_alteracao, prod_cusini, prod_comissao) values (?, ?, ?, 0, 0, ?, 0, 0, 0, 'A', 0, 0, 0, ?, 0, 0)"),
                     {int(intEmpresa), int(intEstab), codigo, QDate(2009, 12, 31), hoje});
    cnnBanco.Execute(QStringLiteral("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, "
                                    "pre_desconto, dat_alteracao) values (?, ?, ?, 1, ?, 0, ?)"),
                     {int(intEmpresa), int(intEstab), codigo, QVariant::fromValue(*preco), hoje});
    cnnBanco.CommitTrans();
    aberta = false;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    if (aberta) {
      try {
        cnnBanco.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    FuncoesDiv::GravaLogErro(QStringLiteral("frmCadNovoProduto.Command1_Click"));
    return avisa(QStringLiteral("O produto não foi cadastrado: ") + vb::Err().Description, tdbCodigo);
  }
  avisa(QStringLiteral("Produto cadastrado."), nullptr);
  accept();
}
