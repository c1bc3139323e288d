// The order's stored state, the closings of what was loaded into the sale, the lines with
// their stock, movements and composed-product documents, and the fees.

#include "sales/posting/GravaVenda.h"
#include "sales/posting/Encerramento.h"
#include "sales/posting/GravacaoMercadorias.h"
#include "common/InsercaoEmLote.h"
#include "sales/posting/Numeracao.h"

#include "common/FuncoesDiv.h"
#include "common/ImpressoraFiscal.h"
#include "common/regras/MovEstoque.h"
#include "common/regras/Regras_Estoque.h"

#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QSet>

#include <limits>

namespace vendas {

using namespace vendas::mercadorias;

namespace {

QString tabelaLinhas(const char* t) { return FuncoesDiv::NomeTabela(QString::fromLatin1(t)); }

// Columns and values of one insert, in order; a later value of the same column replaces the
// earlier one (a caller's extras over the standard columns).
class LinhaInsert {
 public:
  // A standard column: each is added once, so it is not looked for.
  void add(const QString& coluna, const QVariant& valor) {
    colunas_ << coluna;
    valores_ << valor;
  }
  void dinheiro(const QString& coluna, vb::Currency v) { add(coluna, QVariant::fromValue(v)); }
  void extras(const QVector<ColunaCabecalho>& cols) {
    for (const ColunaCabecalho& c : cols) {
      const QString& coluna = NomeColuna(c.nome);
      qsizetype i = 0;
      while (i < colunas_.size() && colunas_[i].compare(coluna, Qt::CaseInsensitive) != 0) ++i;
      if (i < colunas_.size()) valores_[i] = c.valor;
      else add(coluna, c.valor);
    }
  }
  const QStringList& colunas() const { return colunas_; }
  const QVariantList& valores() const { return valores_; }

 private:
  QStringList colunas_;
  QVariantList valores_;
};

// The rows of `lote` added as the inserts stand.
void insere(gravacao::InsercaoEmLote& lote, const LinhaInsert& l) { lote.add(l.colunas(), l.valores()); }

vb::Currency linhasTaxa2(double x) { return Arred2(vb::Currency(x)); }
vb::Currency linhasTaxa3(double x) { return Arred3(vb::Currency(x)); }

void chaveNaLinha(LinhaInsert& l, const ChavePedido& k) {
  const QVariantList v = ValoresChave(k);
  l.add(QStringLiteral("emp_codigo"), v[0]);
  l.add(QStringLiteral("est_codigo"), v[1]);
  l.add(QStringLiteral("ped_numero"), v[2]);
  l.add(QStringLiteral("ped_compl"), v[3]);
}

}  // namespace

void ConfereTroca(const VendaDocumento& doc) { ConfereTroca(doc, PerfilVenda::Balcao()); }

void ConfereTroca(const VendaDocumento& doc, const PerfilVenda& perfil) {
  if (doc.total < vb::Currency() && FuncoesDiv::LeParametro(6, QStringLiteral("83"), false, QString()).trimmed() != "S")
    throw RecusaVenda{perfil.textoTroca};
}

db::Connection::Leitura LeituraEstadoAnterior(const VendaDocumento& doc) {
  return {"select ped_status, ped_tipo from" + tabelaLinhas("pedidos") + kOndePedido.mid(1), ValoresChave(doc.chave)};
}

void LeEstadoAnterior(const QVector<QVariantList>& lidas, EstadoGravacao& e) {
  e.pedidoExiste = !lidas.isEmpty();
  const QVariantList linha = e.pedidoExiste ? lidas.first() : QVariantList();
  const QVariant status = linha.value(0), tipoLido = linha.value(1);
  e.statusAnterior = status.isValid() && !status.isNull() ? status.toInt() : 0;
  const QString tipo = tipoLido.isValid() && !tipoLido.isNull() ? tipoLido.toString().trimmed() : QString();
  e.tipoAnterior = tipo.isEmpty() ? QStringLiteral("S") : tipo;
}

void LeEstadoAnterior(db::Connection& cn, const VendaDocumento& doc, EstadoGravacao& e) {
  LeEstadoAnterior(cn.RunKeptLookups({LeituraEstadoAnterior(doc)})[0], e);
}

void GravaEncerramentos(db::Connection& cn, const VendaDocumento& doc) {
  const ChavePedido& k = doc.chave;
  const Encerramentos& enc = doc.encerramentos;
  const QDate hoje = ui::clock().today();
  bool numerico = false;
  const qint64 os = enc.os_numero.trimmed().toLongLong(&numerico);
  // Under the record's key (TravasVenda, taken with the general keys) and its rows' lock
  // (the office writes them without the key), each is compared with what the load read and
  // closed only while still open (a service order also when this sale closed it, as its
  // alteration records it again): the count of rows changed tells.
  if (numerico && os != 0) {
    const QVariantList chave{int(k.emp_codigo), int(k.est_codigo), os, enc.os_compl};
    cn.LockRows(QStringLiteral("ordservico"), {"emp_codigo", "est_codigo", "os_numero", "os_compl"}, chave,
                db::RowLock::Update);
    if (!enc.versaoOS.isEmpty() &&
        VersaoOrdemServico(cn, k.emp_codigo, k.est_codigo, os, enc.os_compl) != enc.versaoOS)
      throw RecusaVenda{kOSAlterada};
    const int n = cn.Execute("update" + tabelaLinhas("ordservico") +
                                 "set ped_numero = ?, ped_compl = ?, os_status = 'E', os_encerra = ?, dat_alteracao = ?"
                                 " where emp_codigo = ? and est_codigo = ? and os_numero = ? and os_compl = ?"
                                 " and (os_status is null or os_status not in ('C', 'E') or (os_status = 'E' and"
                                 " ped_numero = ? and upper(ped_compl) = ?))",
                             QVariantList{k.ped_numero, k.ped_compl.toUpper(), doc.dataVenda, hoje} + chave +
                                 QVariantList{k.ped_numero, k.ped_compl.toUpper()});
    if (n != 1) throw RecusaVenda{kOSAlterada};
  }
  if (enc.com_numero != 0) {
    const QVariantList chave{int(k.emp_codigo), int(k.est_codigo), enc.com_numero, enc.com_seq};
    cn.LockRows(QStringLiteral("comanda"), {"emp_codigo", "est_codigo", "com_numero", "com_seq"}, chave,
                db::RowLock::Update);
    int abertas = -1;
    if (!enc.versaoComanda.isEmpty()) {
      if (VersaoComanda(cn, k.emp_codigo, k.est_codigo, enc.com_numero, enc.com_seq) != enc.versaoComanda)
        throw RecusaVenda{kComandaAlterada};
      abertas = int(enc.versaoComanda.count(QChar(0x02)));
    }
    const int n = cn.Execute("update" + tabelaLinhas("comanda") +
                                 "set ped_numero = ?, ped_compl = ?, com_status = 'F'"
                                 " where emp_codigo = ? and est_codigo = ? and com_numero = ? and com_seq = ?"
                                 " and com_status = 'A'",
                             QVariantList{k.ped_numero, k.ped_compl.toUpper()} + chave);
    // A line added between the comparison and the closing is not closed unsold.
    if (abertas >= 0 && n != abertas) throw RecusaVenda{kComandaAlterada};
  }
}

void DesfazLinhas(db::Connection& cn, const ChavePedido& chave, int statusAnterior, const QString& tipoAnterior,
                  bool desfazEstoque, NumerosEstoque* livres) {
  const QVariantList kv = ValoresChave(chave);
  if (desfazEstoque && statusAnterior == 2) {
    struct Antiga {
      QString prod_codigo;
      Quantidade qtde;
      int est_docto, est_indice;
    };
    QVector<Antiga> antigas;
    {
      QSqlQuery q = cn.RunKeptLookup("select prod_codigo, item_qtde, est_docto, est_indice from" + tabelaLinhas("pedidos_itens") +
                               kOndePedido.mid(1) + " and (prod_tipo is null or prod_tipo <> 'S') order by item_numero",
                           kv);
      while (q.next())
        antigas.push_back({q.value(0).toString(), Quantia(cn, q, 1), q.isNull(2) ? 0 : q.value(2).toInt(),
                           q.isNull(3) ? 0 : q.value(3).toInt()});
    }
    const bool saida = tipoAnterior.trimmed().isEmpty() || tipoAnterior.trimmed() == "S";
    MovimentosEstoque estoque(cn, false);
    for (const Antiga& a : antigas) estoque.add(chave.emp_codigo, chave.est_codigo, a.prod_codigo, saida ? a.qtde : -a.qtde);
    estoque.run();
    db::BatchUpdate movimentos = FuncoesDiv::ApagaMovimentos(cn);
    QVector<int> documentos;
    for (const Antiga& a : antigas) {
      // The composed product's document goes with its line, whether or not the product's row is still there.
      if (saida && a.est_docto != 0) documentos << a.est_docto;
      movimentos.add({int(chave.emp_codigo), int(chave.est_codigo), a.est_indice});
      if (livres && a.est_indice > 0) livres->indices << a.est_indice;
      if (livres && saida && a.est_docto > 0) livres->doctos << a.est_docto;
    }
    if (!documentos.isEmpty())
      Regras_Estoque::ExcluiDocumentosEstoque(cn, chave.emp_codigo, chave.est_codigo, documentos, chave.emp_codigo,
                                              chave.est_codigo);
    movimentos.run();
  }
  cn.Adia("delete from" + tabelaLinhas("pedidos_itens") + kOndePedido.mid(1), kv);
}

namespace {

// (a × b + c × d) ÷ (b + d) to two decimals, halves to even; 0 when b + d is 0.
vb::Currency linhasCustoMedio(vb::Currency a, Quantidade b, vb::Currency c, Quantidade d) {
  const vb::Currency valor = a * b + c * d;
  const Quantidade qtde = b + d;
  if (qtde.isZero()) return {};
  __int128 n = __int128(valor.raw()) * 100, q = qtde.raw();
  if (q < 0) n = -n, q = -q;
  __int128 inteiro = n / q, resto = n % q;
  if (resto < 0) resto = -resto;
  if (2 * resto > q || (2 * resto == q && inteiro % 2 != 0)) inteiro += n < 0 ? -1 : 1;
  return vb::Currency::fromRaw(qint64(inteiro * 100));
}

}  // namespace

void DevolveLinhasCanceladas(db::Connection& cn, const ChavePedido& chave, const QString& tipo) {
  const QVariantList kv = ValoresChave(chave);
  const bool saida = tipo.trimmed().isEmpty() || tipo.trimmed() == "S";
  struct Vendida {
    QString prod_codigo;
    Quantidade qtde;
    std::optional<vb::Currency> cusme;  // the line's cost at the sale; none when not recorded
    int est_docto, est_indice;          // est_indice -1: no movement
  };
  QVector<Vendida> vendidas;
  {
    // Only the lines whose stock the recording moved (it keeps their movement's index): services
    // and lines recorded without stock bring nothing back.
    QSqlQuery q = cn.RunKeptLookup("select prod_codigo, item_qtde, prod_cusme, est_docto, est_indice from" +
                             tabelaLinhas("pedidos_itens") + kOndePedido.mid(1) +
                             " and (est_indice is not null or (est_docto is not null and est_docto <> 0))"
                             " order by item_numero",
                         kv);
    while (q.next())
      vendidas.push_back({q.value(0).toString(), Quantia(cn, q, 1),
                          q.isNull(2) ? std::nullopt : std::optional<vb::Currency>(Quantia(cn, q, 2)),
                          q.isNull(3) ? 0 : q.value(3).toInt(), q.isNull(4) ? -1 : q.value(4).toInt()});
  }
  // Each line's cost is judged by the stock and cost that the lines and documents before it
  // left: the products' rows and the documents' lines are read once and followed here, and
  // each product's row is written once with the moves of them all, as if each had run in turn
  // (a line's move makes a blank stock a number; a document's leaves it blank).
  const QDate hoje = ui::clock().today();
  const short emp = chave.emp_codigo, est = chave.est_codigo;
  QVector<int> doctos;
  for (const Vendida& v : vendidas)
    if (saida && v.est_docto != 0) doctos << v.est_docto;
  QHash<int, QVector<Regras_Estoque::LinhaDocumento>> documentos;
  const QVector<Regras_Estoque::LinhaDocumento> linhasDocumentos =
      doctos.isEmpty() ? QVector<Regras_Estoque::LinhaDocumento>() : Regras_Estoque::LeDocumentosEstoque(cn, emp, est, doctos);
  for (const Regras_Estoque::LinhaDocumento& l : linhasDocumentos) documentos[l.est_docto] << l;
  QHash<QString, ProdutoEstab> lidos;
  {
    QStringList codigos;
    for (const Vendida& v : vendidas)
      if (v.est_indice >= 0) codigos << v.prod_codigo;
    if (!codigos.isEmpty()) lidos = LeProdutosEstab(cn, emp, est, codigos);
  }
  struct Movido {
    std::optional<Quantidade> estoque;  // as the moves so far leave it (followed for the rows read)
    std::optional<vb::Currency> cusme;  // the last line's cost
    Quantidade delta;                   // all the moves
    std::optional<Quantidade> seNulo;   // the moves from the first line's on: a blank stock's result
  };
  QStringList ordem;
  QHash<QString, Movido> movidos;
  auto movido = [&](const QString& codigo) -> Movido& {
    auto it = movidos.find(codigo);
    if (it != movidos.end()) return *it;
    ordem << codigo;
    Movido m;
    const auto pe = lidos.constFind(codigo);
    if (pe != lidos.cend() && !pe->estatualNulo) m.estoque = pe->prod_estatual;
    return *movidos.insert(codigo, m);
  };
  db::BatchUpdate movimentos = FuncoesDiv::ApagaMovimentos(cn);
  QSet<int> feitos;
  for (const Vendida& v : vendidas) {
    const auto pe = v.est_indice >= 0 ? lidos.find(v.prod_codigo) : lidos.end();
    if (pe != lidos.end()) {
      Movido& m = movido(v.prod_codigo);
      const Quantidade estoque = m.estoque.value_or(Quantidade());
      // A sale's goods come back at the cost they left with; an entry's leave at the stock's cost.
      const vb::Currency cusme =
          saida ? linhasCustoMedio(v.cusme.value_or(pe->prod_cusme), v.qtde, pe->prod_cusme, estoque) : pe->prod_cusme;
      const Quantidade delta = saida ? v.qtde : -v.qtde;
      pe->prod_cusme = cusme;
      m.cusme = cusme;
      m.estoque = estoque + delta;
      m.delta += delta;
      m.seNulo = m.seNulo.value_or(Quantidade()) + delta;
    }
    // A document is undone once, after its line.
    if (saida && v.est_docto != 0 && !feitos.contains(v.est_docto)) {
      feitos.insert(v.est_docto);
      for (const Regras_Estoque::LinhaDocumento& l : documentos.value(v.est_docto)) {
        Movido& m = movido(l.prod_codigo);
        if (m.estoque) *m.estoque += l.delta;
        m.delta += l.delta;
        if (m.seNulo) *m.seNulo += l.delta;
      }
    }
    if (v.est_indice >= 0) movimentos.add({int(emp), int(est), v.est_indice});
  }
  db::BatchUpdate estoque(cn, tabelaLinhas("produtos_detalhe"),
                          "prod_cusme = coalesce(:cusme, prod_cusme), prod_estatual = case when prod_estatual is null"
                          " then :seNulo else prod_estatual + :delta end, dat_alteracao = :hoje",
                          {{"emp_codigo", "integer"}, {"est_codigo", "integer"}, {"prod_codigo", "varchar"}},
                          {{"cusme", "numeric"}, {"seNulo", "numeric"}, {"delta", "numeric"}, {"hoje", "timestamp"}});
  auto valor = [](const std::optional<vb::Currency>& v) { return v ? QVariant::fromValue(*v) : QVariant(); };
  for (const QString& c : std::as_const(ordem)) {
    const Movido& m = movidos[c];
    estoque.add({int(emp), int(est), c, valor(m.cusme), valor(m.seNulo), QVariant::fromValue(m.delta), hoje});
  }
  estoque.run();
  if (!doctos.isEmpty()) Regras_Estoque::ApagaDocumentosEstoque(cn, emp, est, doctos, linhasDocumentos);
  movimentos.run();
  // The lines stay, an order again or a cancelled one, without cost, list price or stock keys.
  cn.Adia("update" + tabelaLinhas("pedidos_itens") +
                 "set prod_cusme = 0, pre_valor = 0, est_indice = null,"
                 " est_docto = case when est_docto is null then null else 0 end" + kOndePedido,
             kv);
}

namespace {

// The stock documents of the composed products a recording sells, each moving its components'
// stock out and its product's in: the compositions with their components' rows read in one
// statement, the numbers taken at once, and the documents' rows and moves written together,
// whatever their count. A document's moves are known when it is made, so that a later line is
// judged by them before they are written.
class DocumentosCompostos {
 public:
  DocumentosCompostos(db::Connection& cn, short emp, short est, const QDate& data, const QString& historico)
      : cn_(cn), emp_(emp), est_(est), data_(data), historico_(historico), estoque_(cn, false) {}

  // The documents about to be made, one for each of `produtos` in this order: their
  // compositions read, numbered first with the numbers `livres` gives back (taken from its
  // front), then with new ones past those.
  void prepara(const QStringList& produtos, QVector<int>& livres) {
    if (produtos.isEmpty()) return;
    const int reusados = std::min<int>(int(produtos.size()), int(livres.size()));
    numeros_ = livres.mid(0, reusados);
    livres.remove(0, reusados);
    if (produtos.size() > reusados) {
      const qint64 acimaDe = numeros_.isEmpty() ? 0 : *std::max_element(numeros_.cbegin(), numeros_.cend());
      for (const qint64 n : ReservaNumeros(cn_, QStringLiteral("estoque"), QStringLiteral("est_docto"),
                                           QStringLiteral("emp_codigo = ? and est_codigo = ?"), {int(emp_), int(est_)},
                                           int(produtos.size()) - reusados, true, acimaDe)) {
        if (n > std::numeric_limits<int>::max())
          throw vb::Error(6, QStringLiteral("Estouro no número do documento de estoque."));
        numeros_ << int(n);
      }
    }
    QStringList unicos;
    for (const QString& c : produtos)
      if (!unicos.contains(c)) unicos << c;
    constexpr qsizetype kPorVez = 400;  // well below every engine's limit of bound values
    for (qsizetype i = 0; i < unicos.size(); i += kPorVez) {
      QVariantList valores{int(emp_), int(est_)};
      QVariantList codigos;
      for (const QString& c : unicos.mid(i, kPorVez)) codigos << c;
      const QString lista = db::EmLista(cn_, QStringLiteral("c.prod_codigo"), codigos, QStringLiteral("varchar"), valores);
      QSqlQuery q = cn_.RunKeptLookup(
          "select c.prod_codigo, c.pc_codigo, c.pc_qtde, c.pc_porc, d.prod_codigo, d.prod_cusme from" +
              tabelaLinhas("produtos_compostos") + "c left join" + tabelaLinhas("produtos_detalhe") +
              "d on d.emp_codigo = ? and d.est_codigo = ? and d.prod_codigo = c.pc_codigo where " + lista +
              " order by c.prod_codigo, c.pc_codigo",
          valores);
      while (q.next())
        composicoes_[q.value(0).toString()].push_back(
            {q.value(1).toString(), Quantia(cn_, q, 2), q.isNull(3) ? std::nullopt : std::optional(Quantia(cn_, q, 3)),
             !q.isNull(4), Quantia(cn_, q, 5)});
    }
  }

  // The next document prepared, of `quantidade` of `prod_codigo`; its number. What it moves of
  // each product with its row (the composed product's own row is taken to be there) is added
  // into `movido` when given.
  int monta(const QString& prod_codigo, Quantidade quantidade, QHash<QString, Quantidade>* movido) {
    const int docto = numeros_.at(feitos_++);
    static const QStringList cabecalho{"emp_codigo", "est_codigo", "est_docto", "est_data", "est_historico"};
    cabecalhos_.add(cabecalho, {int(emp_), int(est_), docto, data_, historico_});
    static const QStringList colunas{"emp_codigo",  "est_codigo",   "est_docto",      "est_itens",
                                     "prod_codigo", "est_operacao", "est_quantidade", "est_valor",
                                     "pc_codigo",   "cc_num",       "eqp_codigo"};
    const QVariant nulo;
    int item = 0;
    vb::Currency custo;
    for (const Componente& c : composicoes_.value(prod_codigo)) {
      Quantidade qc;
      if (c.qtde.isZero()) {
        if (!c.porc)
          throw vb::Error(94, QStringLiteral("O componente ") + c.codigo + QStringLiteral(" do produto ") + prod_codigo +
                                  QStringLiteral(" não tem quantidade nem percentual."));
        qc = *c.porc * quantidade / 100;
      } else {
        qc = c.qtde * quantidade;
      }
      qc = qc.round(3, vb::Rounding::HalfEven);
      vb::Currency valor;
      if (c.temLinha) {
        valor = c.cusme * qc;
        estoque_.add(emp_, est_, c.codigo, -qc);
        if (movido) (*movido)[c.codigo] -= qc;
      }
      custo += valor;
      linhas_.add(colunas, {int(emp_), int(est_), docto, ++item, c.codigo, QStringLiteral("-"), QVariant::fromValue(qc),
                            QVariant::fromValue(valor), nulo, nulo, nulo});
    }
    estoque_.add(emp_, est_, prod_codigo, quantidade);
    if (movido) (*movido)[prod_codigo] += quantidade;
    linhas_.add(colunas, {int(emp_), int(est_), docto, ++item, prod_codigo, QStringLiteral("+"),
                          QVariant::fromValue(quantidade), QVariant::fromValue(custo), nulo, nulo, nulo});
    return docto;
  }

  // The documents made written, with their moves.
  void grava() {
    cabecalhos_.grava(cn_);
    estoque_.run();
    linhas_.grava(cn_);
  }

 private:
  struct Componente {
    QString codigo;
    vb::Currency qtde;
    std::optional<vb::Currency> porc;
    bool temLinha;  // the component's row in the company and establishment
    vb::Currency cusme;
  };
  db::Connection& cn_;
  short emp_, est_;
  QDate data_;
  QString historico_;
  QHash<QString, QVector<Componente>> composicoes_;
  QVector<int> numeros_;
  qsizetype feitos_ = 0;
  gravacao::InsercaoEmLote cabecalhos_{QStringLiteral("estoque")}, linhas_{QStringLiteral("estoque_detalhe")};
  MovimentosEstoque estoque_;
};

}  // namespace

int MontaComposto(db::Connection& cn, short emp, short est, const QDate& data, const QString& historico,
                  const QString& prod_codigo, Quantidade quantidade, int numero) {
  DocumentosCompostos documentos(cn, emp, est, data, historico);
  QVector<int> livres;
  if (numero > 0) livres << numero;
  documentos.prepara({prod_codigo}, livres);
  const int docto = documentos.monta(prod_codigo, quantidade, nullptr);
  documentos.grava();
  return docto;
}

void GravaLinhas(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, const GanchosVenda& g,
                 const EstadoGravacao& e, RastroVenda& rastro) {
  const ChavePedido& k = doc.chave;
  const short emp = k.emp_codigo, est = k.est_codigo;

  FuncoesDiv::MensagemStatus(QStringLiteral("Incluindo itens..."));
  // The numbers the old lines freed go to the new lines first: a sale saved again unchanged
  // keeps its movements and documents as they were numbered.
  NumerosEstoque livres;
  if (perfil.linhas) DesfazLinhas(cn, k, e.statusAnterior, e.tipoAnterior, perfil.desfazLinhasAntigas, &livres);

  if (perfil.taxas) {
    cn.Adia("delete from" + tabelaLinhas("pedidos_imp") + kOndePedido.mid(1), ValoresChave(k));
    gravacao::InsercaoEmLote taxas(QStringLiteral("pedidos_imp"));
    for (const Taxa& t : doc.taxas) {
      LinhaInsert l;
      chaveNaLinha(l, k);
      l.add(QStringLiteral("tax_codigo"), t.tax_codigo);
      l.dinheiro(QStringLiteral("ped_aliquota"), vb::Currency(t.ped_aliquota));
      l.add(QStringLiteral("ped_descricao"), t.ped_descricao);
      l.dinheiro(QStringLiteral("ped_valor"), t.ped_valor);
      l.dinheiro(QStringLiteral("ped_valor_desc"), t.ped_valor_desc);
      l.add(QStringLiteral("ped_tipo"), t.ped_tipo.trimmed());
      insere(taxas, l);
    }
    taxas.grava(cn);
  }
  if (!perfil.linhas) return;

  const bool saida = doc.ped_tipo.trimmed() != "E";
  const bool negativoPermitido =
      !saida || FuncoesDiv::LeParametro(6, QStringLiteral("82"), false, QString()).trimmed() == "S";
  const QString historico = QStringLiteral("referente ao pedido : ") +
                            FuncoesDiv::ZerosEsquerda(QVariant::fromValue(k.ped_numero), 6) + QLatin1Char('/') +
                            k.ped_compl.toUpper();

  // The products' rows (cost, account, composition, price) read together, each code once.
  const QVariant tabelaPreco = perfil.gravaPreValor ? doc.tab_codigo : QVariant();
  QHash<QString, ProdutoEstab> lidos;
  auto le = [&](const QStringList& codigos) {
    lidos = codigos.isEmpty() ? QHash<QString, ProdutoEstab>() : LeProdutosEstab(cn, emp, est, codigos, tabelaPreco);
  };
  auto produto = [&](const QString& codigo) -> std::optional<ProdutoEstab> {
    const auto it = lidos.constFind(codigo);
    if (it == lidos.cend()) return std::nullopt;
    return *it;
  };
  {
    QStringList codigos;
    for (const LinhaProduto& p : doc.produtos) codigos << p.prod_codigo;
    for (const LinhaServico& s : doc.servicos) codigos << s.prod_codigo;
    le(codigos);
  }

  // The lines are written together: all at once, or each on its own when the caller's step
  // after each line may write what the next one reads.
  const bool cadaLinha = bool(g.porLinha);
  struct Linha {
    const LinhaProduto* p;
    int item;
    Quantidade qtde;
    std::optional<ProdutoEstab> pe;
    int movimento = -1;  // its place among the moves; -1: moves no stock
  };
  QVector<Linha> todas;
  {
    int item = 0;
    for (const LinhaProduto& p : doc.produtos) {
      item = p.item_numero > 0 ? p.item_numero : item + 1;
      todas.push_back({&p, item, Arred3(p.item_qtde), std::nullopt});
    }
  }
  gravacao::InsercaoEmLote insercoes(QStringLiteral("pedidos_itens"));
  // A composed product's document moves its components' stock and its own: a later line's
  // stock after its move counts what the documents before it moved.
  QHash<QString, Quantidade> movidoPorDocumentos;
  for (qsizetype de = 0; de < todas.size();) {
    const qsizetype ate = cadaLinha ? de + 1 : todas.size();
    if (de > 0) le({todas[de].p->prod_codigo});

    // The lines' stock moved together, each line's stock after its own move read back where
    // it is judged (else the moves go with the next statement).
    MovimentosEstoque estoque(cn, !negativoPermitido);
    int movidas = 0;
    for (qsizetype i = de; i < ate; ++i) {
      Linha& l = todas[i];
      l.pe = produto(l.p->prod_codigo);
      if (l.pe && perfil.estoque && !l.p->devolvida) {
        estoque.add(emp, est, l.p->prod_codigo, saida ? -l.qtde : l.qtde);
        l.movimento = movidas++;
      }
    }
    const QVector<std::optional<Quantidade>> depois = estoque.run();

    // The composed products' documents of these lines (a number given back by the old lines
    // first), prepared together.
    DocumentosCompostos documentos(cn, emp, est, doc.dataVenda, historico);
    auto fazDocumento = [&](const Linha& l) {
      return saida && perfil.gravaEstDocto && l.movimento >= 0 && !l.p->est_docto && l.pe->prod_tp_comp == "2";
    };
    {
      QStringList compostos;
      for (qsizetype i = de; i < ate; ++i)
        if (fazDocumento(todas[i])) compostos << todas[i].p->prod_codigo;
      documentos.prepara(compostos, livres.doctos);
    }

    // The numbers the old lines freed go first; then new ones, past those, taken together.
    // PostgreSQL: reserved from the sequence (other stations take theirs meanwhile); SQLite:
    // the largest plus one and the ones after it.
    QVector<int> indices;
    {
      const int reusados = std::min<int>(movidas, int(livres.indices.size()));
      indices = livres.indices.mid(0, reusados);
      livres.indices.remove(0, reusados);
      const qint64 acimaDe = indices.isEmpty() ? 0 : *std::max_element(indices.cbegin(), indices.cend());
      if (movidas > reusados) indices += ProximosIndicesEstoque(cn, emp, est, movidas - reusados, acimaDe);
    }

    gravacao::InsercaoEmLote movimentos(QStringLiteral("mov_estoque"));
    for (qsizetype i = de; i < ate; ++i) {
      const Linha& linha = todas[i];
      const LinhaProduto& p = *linha.p;
      const Quantidade qtde = linha.qtde;
      LinhaInsert l;
      chaveNaLinha(l, k);
      l.add(QStringLiteral("item_numero"), linha.item);
      l.add(QStringLiteral("prod_codigo"), p.prod_codigo);
      l.dinheiro(QStringLiteral("item_qtde"), qtde);
      l.dinheiro(QStringLiteral("item_peso"), Arred3(p.item_peso));
      l.dinheiro(QStringLiteral("item_bruto"), Arred3(p.item_bruto));
      l.dinheiro(QStringLiteral("item_vlunit"), Arred2(p.item_vlunit));
      l.dinheiro(QStringLiteral("item_subtotal"), Arred2(p.item_subtotal));
      l.dinheiro(QStringLiteral("item_difer"), Arred2(p.item_difer));
      l.dinheiro(QStringLiteral("item_total"), Arred2(p.item_total));
      l.dinheiro(QStringLiteral("item_base"), Arred2(p.item_base));
      l.dinheiro(QStringLiteral("item_aicms"), linhasTaxa2(p.item_aicms));
      l.dinheiro(QStringLiteral("item_vicms"), Arred2(p.item_vicms));
      l.dinheiro(QStringLiteral("item_aipi"), linhasTaxa2(p.item_aipi));
      l.dinheiro(QStringLiteral("item_vipi"), Arred2(p.item_vipi));
      l.dinheiro(QStringLiteral("item_aiss"), linhasTaxa2(p.item_aiss));
      l.dinheiro(QStringLiteral("item_viss"), Arred2(p.item_viss));
      l.add(QStringLiteral("item_unidade"), p.item_unidade);
      l.dinheiro(QStringLiteral("item_comissao"), linhasTaxa2(p.item_comissao));
      l.dinheiro(QStringLiteral("item_redicms"), linhasTaxa3(p.item_redicms));
      l.add(QStringLiteral("prod_tipo"), p.devolvida ? QStringLiteral("D") : QStringLiteral("P"));
      l.add(QStringLiteral("item_descr"), p.item_descr);
      l.add(QStringLiteral("item_clasfisc"), p.item_clasfisc);
      l.add(QStringLiteral("item_sittrib"), p.item_sittrib);
      l.add(QStringLiteral("imp_ecf"), p.imp_ecf);
      l.add(QStringLiteral("col_codigo"), p.col_codigo);

      if (const auto& pe = linha.pe) {
        if (perfil.gravaCusto) l.dinheiro(QStringLiteral("prod_cusme"), pe->prod_cusme);
        if (linha.movimento >= 0) {
          if (!negativoPermitido) {
            const Quantidade agora =
                depois[linha.movimento].value_or(Quantidade()) + movidoPorDocumentos.value(p.prod_codigo);
            if (agora < Quantidade())
              throw RecusaVenda{QStringLiteral("Produto ") + p.prod_codigo + QStringLiteral(" abaixo do estoque!\n\r") +
                                QStringLiteral("Quantidade de estoque atual é.: ") + vb::CStr((agora + qtde).toDouble())};
          }
          const int indice = indices[linha.movimento];
          const vb::Currency valor = pe->prod_cusme * qtde;
          const bool entrada = doc.no_tipo == 0, sai = doc.no_tipo == 1;
          movimentos.add(FuncoesDiv::ColunasMovEstoque(),
                         FuncoesDiv::ValoresMovEstoque(emp, est, indice, p.prod_codigo, entrada ? qtde : Quantidade(),
                                                       entrada ? valor : vb::Currency(), sai ? qtde : Quantidade(),
                                                       sai ? valor : vb::Currency(), QStringLiteral("V"), doc.dataVenda,
                                                       pe->pc_codigo, 0));
          l.add(QStringLiteral("est_indice"), indice);
          rastro.est_indice.push_back(indice);
          if (saida && perfil.gravaEstDocto) {
            QVariant docto;
            if (p.est_docto) {
              docto = *p.est_docto;
            } else if (fazDocumento(linha)) {
              const int n = documentos.monta(p.prod_codigo, qtde, &movidoPorDocumentos);
              rastro.est_docto.push_back(n);
              docto = n;
            }
            l.add(QStringLiteral("est_docto"), docto);
          }
        }
        if (perfil.preValorUltimoCusto) l.dinheiro(QStringLiteral("pre_valor"), pe->prod_ultcusme);
        else if (pe->pre_valor) l.dinheiro(QStringLiteral("pre_valor"), *pe->pre_valor);
      }
      l.extras(p.extras);
      insere(insercoes, l);
    }
    documentos.grava();
    movimentos.grava(cn);
    insercoes.grava(cn);
    if (cadaLinha) g.porLinha(cn, doc, *todas[de].p, todas[de].item);
    de = ate;
  }
  if (g.depoisDasLinhas) g.depoisDasLinhas(cn, doc);
  // After a step that may have written them, the services' rows are read again.
  if (cadaLinha && !todas.isEmpty()) {
    QStringList codigos;
    for (const LinhaServico& s : doc.servicos) codigos << s.prod_codigo;
    le(codigos);
  }

  int item = todas.isEmpty() ? 0 : todas.constLast().item;
  for (const LinhaServico& s : doc.servicos) {
    ++item;
    LinhaInsert l;
    chaveNaLinha(l, k);
    l.add(QStringLiteral("item_numero"), item);
    l.add(QStringLiteral("prod_codigo"), s.prod_codigo);
    l.dinheiro(QStringLiteral("item_qtde"), Arred3(s.item_qtde));
    for (const char* zero : {"item_peso", "item_bruto", "item_base", "item_aicms", "item_vicms", "item_aipi", "item_vipi",
                             "item_redicms"})
      l.dinheiro(QString::fromLatin1(zero), vb::Currency());
    l.dinheiro(QStringLiteral("item_vlunit"), Arred2(s.item_vlunit));
    l.dinheiro(QStringLiteral("item_subtotal"), Arred2(s.item_subtotal));
    l.dinheiro(QStringLiteral("item_difer"), Arred2(s.item_difer));
    l.dinheiro(QStringLiteral("item_total"), Arred2(s.item_total));
    l.dinheiro(QStringLiteral("item_aiss"), linhasTaxa2(s.item_aiss));
    l.dinheiro(QStringLiteral("item_viss"), Arred2(s.item_viss));
    l.add(QStringLiteral("item_unidade"), s.item_unidade);
    l.dinheiro(QStringLiteral("item_comissao"), linhasTaxa2(s.item_comissao));
    l.add(QStringLiteral("prod_tipo"), QStringLiteral("S"));
    l.add(QStringLiteral("item_descr"), s.item_descr);
    l.add(QStringLiteral("col_codigo"), s.col_codigo);
    const auto pe = produto(s.prod_codigo);
    // The printer's ISS totaliser the service's register gives, so that the coupon sells the
    // line under it.
    const QString totalizador = pe ? ImpressoraFiscal::TotalizadorServico(pe->prod_ecf) : QString();
    l.add(QStringLiteral("imp_ecf"), totalizador.isEmpty() ? QVariant() : QVariant(totalizador));
    if (pe) {
      if (perfil.gravaCusto) l.dinheiro(QStringLiteral("prod_cusme"), pe->prod_cusme);
      if (pe->pre_valor) l.dinheiro(QStringLiteral("pre_valor"), *pe->pre_valor);
    }
    l.extras(s.extras);
    insere(insercoes, l);
  }
  insercoes.grava(cn);
}

}  // namespace vendas
