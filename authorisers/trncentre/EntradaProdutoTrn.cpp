#include "authorisers/trncentre/EntradaProdutoTrn.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "platform/ui/Modals.h"
#include "platform/vb/Error.h"

#include <QLocale>

namespace Novartis {

using namespace FuncoesDiv;

namespace {

void mensagemEnt(const QString& texto, const QString& estilo, const QString& titulo) {
  strMensagem = texto;
  strBotoes = estilo;
  strTitulo = titulo;
  Mensagem();
}

bool numericoEnt(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (!c.isDigit()) return false;
  return true;
}

struct LinhaProdutoEnt {
  QString codigo, descricao;
  QVariant venda, compra;
};

// The products of the establishment by code and description (each price table a row).
std::optional<QList<LinhaProdutoEnt>> produtosEnt(const QString& codigo, const QString& descricao) {
  QString sql = QStringLiteral("select p.prod_codigo, p.prod_descr, pr.pre_valor, d.prod_precompra from ") +
                NomeTabela("produtos") + QStringLiteral(" p left join ") + NomeTabela("produtos_detalhe") +
                QStringLiteral(" d on d.prod_codigo = p.prod_codigo and d.emp_codigo = ? and d.est_codigo = ? left join ") +
                NomeTabela("precos") +
                QStringLiteral(" pr on pr.prod_codigo = p.prod_codigo and pr.emp_codigo = ? and pr.est_codigo = ? where 1 = 1");
  QVariantList p{int(intEmpresa), int(intEstab), int(intEmpresa), int(intEstab)};
  if (!codigo.isEmpty()) {
    sql += QStringLiteral(" and p.prod_codigo like ?");
    p << QStringLiteral("%") + codigo + QStringLiteral("%");
  }
  if (!descricao.isEmpty()) {
    sql += QStringLiteral(" and p.prod_descr_busca like ?");
    p << QStringLiteral("%") + TextoBusca(descricao) + QStringLiteral("%");
  }
  sql += QStringLiteral(" order by p.prod_descr, p.prod_codigo");
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, p)) return std::nullopt;
  QList<LinhaProdutoEnt> r;
  for (; !rs.Eof(); rs.MoveNext()) r << LinhaProdutoEnt{NuloTexto(rs.value(0)), NuloTexto(rs.value(1)), rs.value(2), rs.value(3)};
  return r;
}

QString precoCampoEnt(const QVariant& v) {
  if (v.isNull()) return {};
  const auto c = LePrecoTrn(v.toString().replace(QLatin1Char('.'), QLatin1Char(',')));
  return c ? FormataPrecoTrn(*c) : QString();
}

const QString kInclusaoEnt = QStringLiteral("Não foi possível incluir medicamento.");

}  // namespace

QString FormataPrecoTrn(vb::Currency v) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(v.round(2).raw()) / 10000.0, 'f', 2);
}

std::optional<vb::Currency> LePrecoTrn(const QString& texto) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  t.remove(QLatin1Char('.'));
  return vb::Currency::tryParse(t);
}

void EntradaProdutoTrn::produtoEscolhido(const QString& codigo, const QString& descricao) {
  campos.codigo = codigo;
  campos.descricao = descricao;
}

EntradaProdutoTrn::Busca EntradaProdutoTrn::VerificaProduto() {
  const QString codigo = campos.codigo.trimmed();
  if (!codigo.isEmpty() && !numericoEnt(codigo)) {
    mensagemEnt(QStringLiteral(" O Código de Barras deve ser númerico.") + QStringLiteral("\n"), QStringLiteral("16"),
                QStringLiteral("Campo Inválido"));
    return Busca::Recusado;
  }
  const auto linhas = produtosEnt(codigo, campos.descricao.trimmed());
  if (!linhas) return Busca::Recusado;
  if (linhas->isEmpty()) {
    mensagemEnt(QStringLiteral("Não foi encontrado nenhum produto contendo essa descrição!"), QStringLiteral("16"),
                QStringLiteral("Pesquisa"));
    return Busca::Nenhum;
  }
  if (linhas->size() == 1) {
    const LinhaProdutoEnt& l = linhas->first();
    campos.codigo = l.codigo;
    campos.descricao = l.descricao;
    campos.liquido = precoCampoEnt(l.compra);
    campos.bruto = precoCampoEnt(l.venda);
  } else {
    blnBuscaDireta = true;
    if (abreBusca) {
      abreBusca(*this);
    } else {
      frmvenBuscaProd busca(nullptr, this);
      ui::modals().exec(busca);
    }
    const auto escolhido = produtosEnt(campos.codigo.trimmed(), QString());
    if (!escolhido || escolhido->isEmpty()) return Busca::Nenhum;
    const LinhaProdutoEnt& l = escolhido->first();
    campos.codigo = l.codigo;
    campos.descricao = l.descricao;
    campos.liquido = precoCampoEnt(l.venda);
    campos.bruto = precoCampoEnt(l.compra);
  }
  if (destino_ == Destino::Pedido) aguarde.clear();
  return Busca::Preenchido;
}

bool EntradaProdutoTrn::AplicaPercentual(bool saindo) {
  const auto porc = LePrecoTrn(campos.porc);
  const auto liquido = LePrecoTrn(campos.liquido);
  if (!porc) return false;
  if (saindo && destino_ == Destino::Pedido && (!liquido || porc->sign() <= 0)) return false;
  const vb::Currency base = liquido.value_or(vb::Currency());
  campos.liquido = FormataPrecoTrn(base + base * *porc / 100);
  return true;
}

bool EntradaProdutoTrn::InsertProdutos(const JanelaTrn& janela) {
  if (janela.cartao.isEmpty() || janela.operador.isEmpty()) {
    aguarde = QStringLiteral("Para inserir produtos é necessário eligibiliade.");
    return false;
  }
  const auto qtd = LePrecoTrn(campos.qtd);
  const auto bruto = LePrecoTrn(campos.bruto);
  const auto liquido = LePrecoTrn(campos.liquido);
  const bool zeroRecusado = destino_ == Destino::PreAutorizado && qtd && qtd->sign() == 0;
  if (campos.codigo.isEmpty() || campos.descricao.isEmpty() || !qtd || !bruto || !liquido || zeroRecusado) {
    aguarde = QStringLiteral("É necessário digitar todos os campos referente ao produto.");
    return false;
  }
  const int quantidade = int(qtd->raw() / 10000);
  const vb::Currency porc = LePrecoTrn(campos.porc).value_or(vb::Currency());
  const QString tabela = destino_ == Destino::Pedido ? QStringLiteral("novartis_medicamentos") : QStringLiteral("novartis_pre");
  const int nivel = cnnBanco.transactionLevel();
  try {
    if (destino_ == Destino::Pedido) {
      db::Recordset n;
      if (!abretabela(n, QStringLiteral("select count(*) from ") + NomeTabela(tabela) + QStringLiteral(" where estacao = ?"),
                      cnnBanco, 1, {strEstacao}))
        return false;
      if (n.value(0).toInt() >= 12) {
        aguarde = QStringLiteral("Não ultrapasse doze produtos");
        return false;
      }
    }
    cnnBanco.BeginTrans();
    db::Recordset rs;
    if (!abretabela(rs,
                    QStringLiteral("select id, qtd from ") + NomeTabela(tabela) +
                        QStringLiteral(" where prod_codigo = ? and estacao = ? order by id"),
                    cnnBanco, 1, {campos.codigo, strEstacao})) {
      cnnBanco.RollbackTrans();
      return false;
    }
    if (rs.Eof()) {
      if (destino_ == Destino::Pedido)
        Executa(QStringLiteral("insert into novartis_medicamentos (prod_codigo, prod_descr, qtd, reservado1, reservado2, "
                               "pre_liquido, pre_bruto, ajuste_porc, complemento, estacao) values (?, ?, ?, '', '', ?, ?, ?, '', ?)"),
                {campos.codigo, campos.descricao, quantidade, *liquido, *bruto, porc, strEstacao});
      else
        Executa(QStringLiteral("insert into novartis_pre (prod_codigo, prod_descr, qtd, pre_bruto, pre_liquido, stt_prod_descr, "
                               "nsu_adm, descr_ope, n_cartao_cli, stt_venda, estacao) "
                               "values (?, ?, ?, ?, ?, 'NOVO Medicamento', ?, ?, ?, 'NV', ?)"),
                {campos.codigo, campos.descricao, quantidade, *bruto, *liquido, NsuForma(estado().varTrnNsuAdm),
                 janela.operador, janela.cartao, strEstacao});
    } else {
      const QVariant id = rs.value(0);
      const int soma = NuloNumero(rs.value(1)) + quantidade;
      if (destino_ == Destino::Pedido)
        Executa(QStringLiteral("update novartis_medicamentos set pre_liquido = ?, pre_bruto = ?, ajuste_porc = ?, qtd = ? where id = ?"),
                {*liquido, *bruto, porc, soma, id});
      else
        Executa(QStringLiteral("update novartis_pre set pre_liquido = ?, pre_bruto = ?, qtd = ? where id = ?"),
                {*liquido, *bruto, soma, id});
    }
    cnnBanco.CommitTrans();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    while (cnnBanco.transactionLevel() > nivel) cnnBanco.RollbackTrans();
    GravaLogErro(destino_ == Destino::Pedido ? QStringLiteral("frmTrnCentre.Incluir")
                                              : QStringLiteral("frmNovartisInsertProdutos.Incluir"));
    MensagemStatus(QString());
    mensagemEnt(kInclusaoEnt + QStringLiteral("\n\r") + vb::Err().Description, QStringLiteral("16"),
                QStringLiteral("Inclusão Tabela NOVARTIS_MEDICAMENTO"));
    return false;
  }
  aguarde.clear();
  Limpa();
  return true;
}

bool EntradaProdutoTrn::EnterLiquido(const JanelaTrn& janela) {
  const auto zero = [](const QString& t) {
    const auto v = LePrecoTrn(t);
    return v && v->sign() == 0;
  };
  if (campos.codigo.isEmpty()) aguarde = QStringLiteral("Digite o código de barras.");
  else if (zero(campos.qtd)) aguarde = QStringLiteral("Digite a quantidade de produtos.");
  else if (zero(campos.bruto) || zero(campos.liquido)) aguarde = QStringLiteral("Digite o valor Bruto.");
  else {
    aguarde.clear();
    return InsertProdutos(janela);
  }
  return false;
}

std::optional<EntradaProdutoTrn::Totais> EntradaProdutoTrn::TotaisPedido() const {
  db::Recordset rs;
  if (!abretabela(rs,
                  QStringLiteral("select qtd, pre_bruto, pre_liquido from ") + NomeTabela("novartis_medicamentos") +
                      QStringLiteral(" where estacao = ?"),
                  cnnBanco, 1, {strEstacao}))
    return std::nullopt;
  Totais t;
  for (; !rs.Eof(); rs.MoveNext()) {
    const int q = NuloNumero(rs.value(0));
    t.bruto += LePrecoTrn(rs.value(1).toString().replace(QLatin1Char('.'), QLatin1Char(','))).value_or(vb::Currency()) * q;
    t.liquido += LePrecoTrn(rs.value(2).toString().replace(QLatin1Char('.'), QLatin1Char(','))).value_or(vb::Currency()) * q;
    ++t.linhas;
  }
  return t;
}

void EntradaProdutoTrn::Limpa() { campos = {}; }

}  // namespace Novartis
