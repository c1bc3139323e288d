// The returned goods of a sale: one pedidos_manut record, its lines, the stock they bring back
// and their movements; and the inverse that undoes and deletes them.

#include "sales/posting/GravaVenda.h"
#include "sales/posting/GravacaoMercadorias.h"
#include "common/InsercaoEmLote.h"
#include "sales/posting/Numeracao.h"

#include "common/FuncoesDiv.h"
#include "common/regras/MovEstoque.h"

#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"

namespace vendas {

using namespace vendas::mercadorias;

namespace {

QString tabelaDevolucao(const char* t) { return FuncoesDiv::NomeTabela(QString::fromLatin1(t)); }

// The order's issue date as the header gives it, else the sale date.
QVariant devolucaoData(const VendaDocumento& doc) {
  for (const ColunaCabecalho& c : doc.cabecalho)
    if (c.nome.compare(QLatin1String("ped_emissao"), Qt::CaseInsensitive) == 0 && c.valor.isValid() && !c.valor.isNull())
      return c.valor;
  return doc.dataVenda;
}

}  // namespace

void DesfazDevolucao(db::Connection& cn, const ChavePedido& chave, int statusAnterior, const QString& tipoAnterior,
                     bool desfazEstoque) {
  const QVariantList kv = ValoresChave(chave);
  if (desfazEstoque && statusAnterior == 2) {
    struct Devolvida {
      QString prod_codigo;
      Quantidade qtde;
      int est_indice;
    };
    QVector<Devolvida> antigas;
    {
      QSqlQuery q = cn.RunKeptLookup("select prod_codigo, man_qtde, est_indice from" + tabelaDevolucao("pedidos_manut_itens") +
                               kOndePedido.mid(1) + " order by item_numero",
                           kv);
      while (q.next()) antigas.push_back({q.value(0).toString(), Quantia(cn, q, 1), q.isNull(2) ? 0 : q.value(2).toInt()});
    }
    const bool saida = tipoAnterior.trimmed().isEmpty() || tipoAnterior.trimmed() == "S";
    MovimentosEstoque estoque(cn, false);
    db::BatchUpdate movimentos = FuncoesDiv::ApagaMovimentos(cn);
    for (const Devolvida& d : antigas) {
      estoque.add(chave.emp_codigo, chave.est_codigo, d.prod_codigo, saida ? -d.qtde : d.qtde);
      movimentos.add({int(chave.emp_codigo), int(chave.est_codigo), d.est_indice});
    }
    estoque.run();
    movimentos.run();
  }
  cn.Adia("delete from" + tabelaDevolucao("pedidos_manut_itens") + kOndePedido.mid(1), kv);
  cn.Adia("delete from" + tabelaDevolucao("pedidos_manut") + kOndePedido.mid(1), kv);
}

void GravaDevolucao(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, const EstadoGravacao& e,
                    RastroVenda& rastro) {
  FuncoesDiv::MensagemStatus(QStringLiteral("Incluindo itens devolvidos..."));
  const ChavePedido& k = doc.chave;
  const short emp = k.emp_codigo, est = k.est_codigo;
  const QVariantList kv = ValoresChave(k);
  DesfazDevolucao(cn, k, e.statusAnterior, e.tipoAnterior, perfil.desfazLinhasAntigas);

  const vb::Currency total = Arred2(doc.devolucao.total);
  rastro.devolucao = !total.isZero();
  if (rastro.devolucao) {
    const QVariant tipo = doc.devolucao.man_codigo.isValid() && !doc.devolucao.man_codigo.isNull()
                              ? doc.devolucao.man_codigo
                              : perfil.devolucaoTipoPadrao;
    cn.Adia("insert into" + tabelaDevolucao("pedidos_manut") +
                   "(emp_codigo, est_codigo, ped_numero, ped_compl, man_data, man_historico, login_id, man_codigo,"
                   " man_valor, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               kv + QVariantList{devolucaoData(doc), perfil.devolucaoHistorico + doc.devolucao.historico, doc.login, tipo,
                                 QVariant::fromValue(total), ui::clock().today()});
  }

  // An output sale's returns come back into stock (an entry's leave it), as the profile says.
  const bool entra = (doc.ped_tipo.trimmed() != "E") == perfil.devolucaoEntraEstoque;
  // The products' rows read together; the stock moves, the movements and the lines written
  // together.
  QHash<QString, ProdutoEstab> lidos;
  if (perfil.estoque) {
    QStringList codigos;
    for (const LinhaDevolvida& d : doc.devolucao.linhas) codigos << d.prod_codigo;
    if (!codigos.isEmpty()) lidos = LeProdutosEstab(cn, emp, est, codigos);
  }
  MovimentosEstoque estoque(cn, false);
  int movidas = 0;
  for (const LinhaDevolvida& d : doc.devolucao.linhas) {
    if (!perfil.estoque) break;
    if (!lidos.contains(d.prod_codigo)) {
      if (perfil.devolucaoExigeProduto)
        throw vb::Error(vb::ErrDatabase, QStringLiteral("O produto devolvido ") + d.prod_codigo +
                                             QStringLiteral(" não está cadastrado no estabelecimento."));
      continue;
    }
    const Quantidade qtde = Arred3(d.man_qtde);
    estoque.add(emp, est, d.prod_codigo, entra ? qtde : -qtde);
    ++movidas;
  }
  estoque.run();
  const QVector<int> indices = ProximosIndicesEstoque(cn, emp, est, movidas);

  gravacao::InsercaoEmLote movimentos(QStringLiteral("mov_estoque")), linhas(QStringLiteral("pedidos_manut_itens"));
  static const QStringList colunas{"emp_codigo", "est_codigo",  "ped_numero", "ped_compl",  "item_numero", "prod_codigo",
                                   "man_qtde",   "man_peso",    "man_valunit", "man_total", "col_codigo",  "est_indice"};
  int item = 0, movida = 0;
  for (const LinhaDevolvida& d : doc.devolucao.linhas) {
    item = d.item_numero > 0 ? d.item_numero : item + 1;
    const Quantidade qtde = Arred3(d.man_qtde);
    QVariant indice;
    const auto pe = perfil.estoque ? lidos.constFind(d.prod_codigo) : lidos.cend();
    if (pe != lidos.cend()) {
      const int n = indices[movida++];
      movimentos.add(FuncoesDiv::ColunasMovEstoque(),
                     FuncoesDiv::ValoresMovEstoque(emp, est, n, d.prod_codigo, d.man_qtde, pe->prod_cusme * d.man_qtde,
                                                   {}, {}, QStringLiteral("D"), doc.dataVenda, pe->pc_codigo, 0));
      rastro.est_indice.push_back(n);
      indice = n;
    }
    linhas.add(colunas, kv + QVariantList{item, d.prod_codigo, QVariant::fromValue(qtde),
                                          QVariant::fromValue(Arred3(d.man_peso)), QVariant::fromValue(Arred2(d.man_valunit)),
                                          QVariant::fromValue(Arred2(d.man_total)), d.col_codigo, indice});
  }
  movimentos.grava(cn);
  linhas.grava(cn);
}

}  // namespace vendas
