#include "reports/comissao/ComissaoVendas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/BatchInsert.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "reports/DesenhoVendas.h"

using namespace FuncoesDiv;

namespace Comissao {

QString DecimalSql(const QString& coluna) {
  if (strBanco == QLatin1String("SQLite")) return QStringLiteral("(") + coluna + QStringLiteral(" * 1.0)");
  return coluna;
}

void SemRegistros() {
  MensagemStatus(QString());
  strMensagem = QStringLiteral("Não existem registro para esta condições.");
  strBotoes = QStringLiteral("16");
  strTitulo = QStringLiteral("Comissão de vendedores");
  Mensagem();
  MensagemStatus(QString());
  ui::screen().setMousePointer(ui::vbDefault);
}

Filtro FiltroSessao(const QString& ini, const QString& fin, int vendedor) {
  Filtro f;
  f.ini = ini;
  f.fin = fin;
  f.vendedor = vendedor;
  f.porLinha = LeParametro(6, QStringLiteral("86"), false, QString()) == QLatin1String("S");
  f.porNota = relatorios::MostraNotaFiscal();
  return f;
}

QString CondicoesComissao(const relatorios::CondicaoVenda& c, QVariantList& valores) {
  QString condicoes = relatorios::Condicoes(c, valores) + " and " + c.pedidos + ".ped_status = ?";
  valores << 2;
  return condicoes;
}

QString SomaValorLinhas(const QString& item, const QString& pedido) {
  // total * (subtotal + difer) / subtotal, the one division last: PostgreSQL would otherwise
  // round the share to its division scale and lose the cent of an exact half.
  return "round(sum(round(" + item + ".item_total * (" + pedido + ".ped_subtotal + " + pedido + ".ped_difer) / " +
         DecimalSql(pedido + ".ped_subtotal") + ", 2)), 2)";
}

QString SomaComissaoLinhas(const QString& item, const QString& pedido) {
  return "round(sum(round(" + item + ".item_total * (" + pedido + ".ped_subtotal + " + pedido + ".ped_difer) * " +
         item + ".item_comissao / (" + DecimalSql(pedido + ".ped_subtotal") + " * 100), 2)), 2)";
}

QString SomaComissaoDevolvida(const QString& devolvido, const QString& vendido) {
  return "round(sum(round(" + devolvido + ".man_total * " + DecimalSql(vendido + ".item_comissao") +
         " / 100, 2)), 2)";
}

QString PedidosComCliente(const QString& pedido, const QString& cliente) {
  return NomeTabela(QStringLiteral("pedidos")) + pedido + " left join" + NomeTabela(QStringLiteral("clifor")) + cliente +
         " on " + cliente + ".cf_docto = " + pedido + ".cf_docto";
}

QString SelecaoComissao(const Filtro& f, QVariantList& valores) {
  const QString s = f.porLinha ? QStringLiteral("d") : QStringLiteral("a");
  const QString numero = f.porNota ? QStringLiteral("a.ped_nf") : QStringLiteral("a.ped_numero");
  const QString complemento = f.porNota ? QStringLiteral("a.ped_serienf") : QStringLiteral("a.ped_compl");
  relatorios::CondicaoVenda c;
  c.natureza = QStringLiteral("c");
  c.ini = f.ini;
  c.fin = f.fin;
  QString sql = "select " + s + ".col_codigo, a.ped_emissao, " + numero + " as ped_numero, " + complemento +
                " as ped_compl, a.ped_auxiliar, b.col_nome, e.cf_nome, e.cf_codigo, "
                "d.item_comissao, a.ped_difer, "
                "a.ped_subtotal, " +
                SomaValorLinhas(QStringLiteral("d"), QStringLiteral("a")) + " as total, " +
                SomaComissaoLinhas(QStringLiteral("d"), QStringLiteral("a")) + " as comissao from " +
                PedidosComCliente(QStringLiteral("a"), QStringLiteral("e")) + "," + NomeTabela("pedidos_itens") + "d," +
                NomeTabela("nat_operacao") + "c," + NomeTabela("colaboradores") + "b where" + CondicoesComissao(c, valores) +
                " and a.ped_subtotal <> 0";
  if (f.vendedor != 0) {
    sql += " and " + s + ".col_codigo = ?";
    valores << f.vendedor;
  }
  sql += " and " + s +
         ".col_codigo = b.col_codigo and a.emp_codigo = b.emp_codigo"
         " and a.emp_codigo = d.emp_codigo and a.est_codigo = d.est_codigo and "
         "a.ped_numero = d.ped_numero"
         " and a.ped_compl = d.ped_compl"
         " group by " +
         s + ".col_codigo, a.ped_emissao, " + numero + ", " + complemento +
         ", a.ped_auxiliar, b.col_nome, e.cf_nome, e.cf_codigo, "
         "d.item_comissao, a.ped_difer, a.ped_subtotal"
         " order by " +
         s + ".col_codigo, a.ped_emissao, " + numero;
  return sql;
}

namespace {
QVariant zeroSeNuloCv(const QVariant& v) { return v.isNull() ? QVariant(0) : v; }
QVariant nuloSeVazioCv(const QVariant& v) { return v.isNull() ? QVariant() : v; }
}  // namespace

void PreencheSpool(db::Recordset& rs) {
  // One transaction, the rows written many at a time (a COPY a batch on PostgreSQL): a commit
  // per row would sync the file once per sale line, and a statement per row costs a round trip
  // each on a server.
  TransacaoInteira([&] {
    strCmd = "delete from" + NomeTabela("spool_comissao") + "where estacao = ?";
    cnnBanco.Execute(strCmd, {Sessao::EstacaoRelatorio()});
    db::BatchInsert lote(cnnBanco, NomeTabela("spool_comissao"),
                  {"estacao", "col_codigo", "ped_emissao", "ped_numero", "ped_compl", "ped_auxiliar", "col_nome", "cf_nome",
                   "cf_codigo", "item_comissao", "total", "comissao"},
                  db::BatchInsert::Way::Copy);
    for (; !rs.Eof(); rs.MoveNext())
      lote.add({Sessao::EstacaoRelatorio(), zeroSeNuloCv(rs.value("col_codigo")), nuloSeVazioCv(rs.value("ped_emissao")),
                zeroSeNuloCv(rs.value("ped_numero")), nuloSeVazioCv(rs.value("ped_compl")),
                zeroSeNuloCv(rs.value("ped_auxiliar")), nuloSeVazioCv(rs.value("col_nome")),
                nuloSeVazioCv(rs.value("cf_nome")), nuloSeVazioCv(rs.value("cf_codigo")),
                zeroSeNuloCv(rs.value("item_comissao")), zeroSeNuloCv(rs.value("total")),
                zeroSeNuloCv(rs.value("comissao"))});
    lote.flush();
  });
}

int GravaSelecao(const QString& tabela, const QString& colunas, const QString& expressoes, const QString& selecao,
                 const QVariantList& valores) {
  try {
    int n = 0;
    TransacaoInteira([&] {
      strCmd = "delete from" + NomeTabela(tabela) + "where estacao = ?";
      cnnBanco.Execute(strCmd, {Sessao::EstacaoRelatorio()});
      n = Executa("insert into" + NomeTabela(tabela) + "(estacao, " + colunas + ") select ?, " + expressoes + " from (" +
                      selecao + ") s",
                  QVariantList{Sessao::EstacaoRelatorio()} + valores);
    });
    return n;
  } catch (const vb::Error& e) {
    ui::screen().setMousePointer(ui::vbDefault);
    // A cancelled run is no failure: its window tells the cancellation.
    if (Cancelado(e)) return -1;
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("Comissao.GravaSelecao"));
    ui::messages().show(QStringLiteral("Não foi possível abrir a tabela!") + QChar(13) + e.description(), 16,
                        QStringLiteral("Erro na Abertura da Tabela"));
    return -1;
  }
}

int GravaSpool(const QString& selecao, const QVariantList& valores) {
  // The columns as PreencheSpool writes them: a missing code, number or amount as 0.
  return GravaSelecao(QStringLiteral("spool_comissao"),
                      QStringLiteral("col_codigo, ped_emissao, ped_numero, ped_compl, ped_auxiliar, col_nome, cf_nome, "
                                     "cf_codigo, item_comissao, total, comissao"),
                      QStringLiteral("coalesce(s.col_codigo, 0), s.ped_emissao, coalesce(s.ped_numero, 0), s.ped_compl, "
                                     "coalesce(s.ped_auxiliar, 0), s.col_nome, s.cf_nome, s.cf_codigo, "
                                     "coalesce(s.item_comissao, 0), coalesce(s.total, 0), coalesce(s.comissao, 0)"),
                      selecao, valores);
}

QString FontePorDia(QVariantList& valores) {
  valores << Sessao::EstacaoRelatorio();
  return "select col_codigo, col_nome, ped_emissao, sum(total) as total, "
         "sum(comissao) as comissao from" +
         NomeTabela("spool_comissao") +
         "where estacao = ? group by col_codigo, col_nome, ped_emissao order "
         "by col_codigo, ped_emissao";
}

QString FontePorVendedor(QVariantList& valores) {
  valores << Sessao::EstacaoRelatorio();
  return "select col_codigo, col_nome, sum(total) as total, sum(comissao) as "
         "comissao from" +
         NomeTabela("spool_comissao") + "where estacao = ? group by col_codigo, col_nome order by col_nome";
}

QString FontePorCodigo(QVariantList& valores) {
  valores << Sessao::EstacaoRelatorio();
  return "select col_codigo, sum(total) as total, sum(comissao) as comissao "
         "from" +
         NomeTabela("spool_comissao") + "where estacao = ? group by col_codigo order by col_codigo";
}

DevolvidasSql Devolvidas(const QString& ini, const QString& fin, bool soTiposCadastrados, QVariantList& valores) {
  DevolvidasSql r;
  r.origem = NomeTabela("pedidos_manut") + "a join" + NomeTabela("pedidos_manut_itens") +
             "e on e.emp_codigo = a.emp_codigo and e.est_codigo = a.est_codigo and e.ped_numero = a.ped_numero"
             " and e.ped_compl = a.ped_compl join" +
             NomeTabela("pedidos") +
             "b on b.emp_codigo = a.emp_codigo and b.est_codigo = a.est_codigo and b.ped_numero = a.ped_numero"
             " and b.ped_compl = a.ped_compl join" +
             NomeTabela("pedidos_itens") +
             "d on d.emp_codigo = a.emp_codigo and d.est_codigo = a.est_codigo and d.ped_numero = a.ped_numero"
             " and d.ped_compl = a.ped_compl and d.item_numero = e.item_numero";
  if (soTiposCadastrados) r.origem += " join" + NomeTabela("tipo_manutencao") + "c on c.man_codigo = a.man_codigo";
  r.condicoes = " a.emp_codigo = ? and a.est_codigo = ? and a.man_data between ? and ?";
  valores << int(intEmpresa) << int(intEstab) << DataValor(ini) << DataValor(fin);
  return r;
}

QString VendedorDevolvido(bool porLinha) { return porLinha ? QStringLiteral("e.col_codigo") : QStringLiteral("b.col_codigo"); }

namespace {

// The deductions' query: of one salesperson (`vendedor` set), or of each (grouped by the
// salesperson, whose code comes first).
QString sqlDeducao(const FiltroDeducao& f, bool porVendedor, QVariantList& valores) {
  const DevolvidasSql devolvidas = Devolvidas(f.ini, f.fin, f.soTiposCadastrados, valores);
  const QString vendedor = VendedorDevolvido(f.porLinha);
  QString sql = "select " + (porVendedor ? vendedor + " as vesk_vendedor, " : QString()) + "sum(e.man_total) as total, " +
                SomaComissaoDevolvida(QStringLiteral("e"), QStringLiteral("d")) +
                " as comissao, round(sum(e.man_total - e.man_valunit)) as ajuste from " + devolvidas.origem + " where" +
                devolvidas.condicoes;
  if (porVendedor) return sql + " group by " + vendedor;
  // The returned line keeps its salesperson as text.
  valores << (f.porLinha ? QVariant(QString::number(f.vendedor)) : QVariant(f.vendedor));
  return sql + " and " + vendedor + " = ?";
}

Deducao deducaoDaLinha(const db::Recordset& rs) { return {rs.value("total"), rs.value("comissao"), rs.value("ajuste")}; }

}  // namespace

bool LeDeducao(const FiltroDeducao& f, Deducao& d) {
  d = {};
  QVariantList valores;
  strSql = sqlDeducao(f, false, valores);
  db::Recordset rs;
  if (!abretabela(rs, strSql, cnnBanco, 1, valores)) return false;
  if (!rs.Eof()) d = deducaoDaLinha(rs);
  rs.Close();
  return true;
}

bool LeDeducoes(const FiltroDeducao& f, QHash<int, Deducao>& porVendedor) {
  porVendedor.clear();
  QVariantList valores;
  strSql = sqlDeducao(f, true, valores);
  db::Recordset rs;
  if (!abretabela(rs, strSql, cnnBanco, 1, valores)) return false;
  for (; !rs.Eof(); rs.MoveNext()) {
    // A code as the one-salesperson query matches it: the number, or its text exactly.
    const QString texto = NuloTexto(rs.value("vesk_vendedor"));
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    if (ok && (!f.porLinha || QString::number(codigo) == texto)) porVendedor.insert(codigo, deducaoDaLinha(rs));
  }
  rs.Close();
  return true;
}

}  // namespace Comissao
