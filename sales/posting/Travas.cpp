#include "sales/posting/Travas.h"

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "sales/posting/VendaDocumento.h"

#include <QElapsedTimer>
#include <QSqlQuery>

namespace vendas {

void TravasVenda::chave(Chaves& grupo, const QString& nome, const QVariantList& valores) {
  grupo.insert(db::Connection::LockKeyText(nome, valores), {nome, valores});
}

// The same keys as ConfereNumeroPedido and ProximoNumero take for the order's number.
void TravasVenda::pedido(const ChavePedido& k) {
  chave(chaves_, QStringLiteral("pedidos"), {int(k.emp_codigo), int(k.est_codigo), k.ped_compl.toUpper()});
}

void TravasVenda::serie(short emp_codigo, const QString& serie) {
  ultimaNota(Param::UltimaNotaDaSerie(serie.trimmed(), emp_codigo).codigo());
}

void TravasVenda::ultimaNota(const QString& par_posicao) {
  chave(chaves_, QStringLiteral("nota_serie"), {par_posicao});
}

void TravasVenda::cliente(const QString& cf_docto) { chave(chaves_, QStringLiteral("clifor"), {cf_docto.trimmed()}); }

void TravasVenda::produto(short emp_codigo, short est_codigo, const QString& prod_codigo) {
  if (prod_codigo.isEmpty()) return;
  chave(estoque_, QStringLiteral("produtos_detalhe"), {int(emp_codigo), int(est_codigo), prod_codigo});
  QStringList& lista = produtos_[QString::number(emp_codigo) + QLatin1Char('|') + QString::number(est_codigo)];
  if (!lista.contains(prod_codigo)) lista << prod_codigo;
}

// As SequenciaMovimento takes it.
void TravasVenda::movimento(short emp_codigo, const QDate& dia, const QString& login) {
  chave(chaves_, QStringLiteral("mov_finan"), {int(emp_codigo), dia, login.trimmed()});
}

void TravasVenda::entrega(short emp_codigo, short est_codigo, qint64 ped_numero, const QString& ped_compl) {
  chave(chaves_, QStringLiteral("entregas"), {int(emp_codigo), int(est_codigo), ped_numero, ped_compl});
}

void TravasVenda::consignacao(short emp_codigo, short est_codigo, qint64 con_numero, const QString& con_compl) {
  chave(chaves_, QStringLiteral("consig_item"), {int(emp_codigo), int(est_codigo), con_numero, con_compl});
}

void TravasVenda::comanda(short emp_codigo, short est_codigo, qint64 com_numero) {
  chave(chaves_, QStringLiteral("comanda"), {int(emp_codigo), int(est_codigo), com_numero});
}

void TravasVenda::ordemServico(short emp_codigo, short est_codigo, qint64 os_numero, const QString& os_compl) {
  chave(chaves_, QStringLiteral("ordservico"), {int(emp_codigo), int(est_codigo), os_numero, os_compl});
}

namespace {
QString grupoDe(short emp_codigo, short est_codigo) {
  return QString::number(emp_codigo) + QLatin1Char('|') + QString::number(est_codigo);
}
}  // namespace

QStringList TravasVenda::componentesPorLer(const QString& grupo) const {
  const QSet<QString> lidos = semComponentes_.value(grupo);
  QStringList r;
  for (const QString& c : produtos_.value(grupo))
    if (!lidos.contains(c)) r << c;
  return r;
}

std::pair<QString, QVariantList> TravasVenda::leituraComponentes(db::Connection& cn, const QStringList& codigos) {
  QVariantList lista, valores;
  for (const QString& c : codigos) lista << c;
  const QString condicao = db::EmLista(cn, QStringLiteral("prod_codigo"), lista, QStringLiteral("varchar"), valores);
  return {QStringLiteral("select distinct pc_codigo from") + FuncoesDiv::NomeTabela(QStringLiteral("produtos_compostos")) +
              QStringLiteral("where ") + condicao,
          valores};
}

void TravasVenda::nomeiaComponentes(short emp_codigo, short est_codigo, const QStringList& codigos,
                                    const QVector<QVariantList>& achados) {
  QSet<QString>& lidos = semComponentes_[grupoDe(emp_codigo, est_codigo)];
  for (const QString& c : codigos) lidos.insert(c);
  // A component's own components are not looked for.
  for (const QVariantList& l : achados) {
    const QString c = l[0].toString();
    produto(emp_codigo, est_codigo, c);
    lidos.insert(c);
  }
}

QVector<db::Connection::Leitura> TravasVenda::leiturasPendentes(db::Connection& cn) const {
  QVector<db::Connection::Leitura> r;
  if (gravado_) {
    const ChavePedido& k = *gravado_;
    const QVariantList chave{int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl.toUpper()};
    const QString linhas = FuncoesDiv::NomeTabela(QStringLiteral("pedidos_itens")) +
                           QStringLiteral("where emp_codigo = ? and est_codigo = ? and ped_numero = ? and upper(ped_compl) = ?");
    r << db::Connection::Leitura{QStringLiteral("select distinct prod_codigo from") + linhas, chave}
      // The components of the stored lines' products, for those not named yet.
      << db::Connection::Leitura{QStringLiteral("select distinct prod_codigo, pc_codigo from") +
                                     FuncoesDiv::NomeTabela(QStringLiteral("produtos_compostos")) +
                                     QStringLiteral("where prod_codigo in (select prod_codigo from") + linhas +
                                     QStringLiteral(")"),
                                 chave};
  }
  for (const QString& grupo : produtos_.keys()) {
    const QStringList codigos = componentesPorLer(grupo);
    if (!codigos.isEmpty()) r << leituraComponentes(cn, codigos);
  }
  return r;
}

void TravasVenda::nomeiaPendentes(const QVector<QVector<QVariantList>>& lidas) {
  qsizetype i = gravado_ ? 2 : 0;
  // The components of the products named before the stored lines, group by group as read.
  for (const QString& grupo : produtos_.keys()) {
    const QStringList codigos = componentesPorLer(grupo);
    if (codigos.isEmpty()) continue;
    const QStringList partes = grupo.split(QLatin1Char('|'));
    nomeiaComponentes(short(partes.value(0).toInt()), short(partes.value(1).toInt()), codigos, lidas.value(i++));
  }
  if (!gravado_) return;
  const ChavePedido k = *std::exchange(gravado_, std::nullopt);
  for (const QVariantList& l : lidas[0]) produto(k.emp_codigo, k.est_codigo, l[0].toString());
  const QStringList novos = componentesPorLer(grupoDe(k.emp_codigo, k.est_codigo));
  if (novos.isEmpty()) return;
  QVector<QVariantList> achados;
  for (const QVariantList& l : lidas[1])
    if (novos.contains(l[0].toString())) achados << QVariantList{l[1]};
  nomeiaComponentes(k.emp_codigo, k.est_codigo, novos, achados);
}

void TravasVenda::pedidoGravado(db::Connection& cn, const ChavePedido& k) {
  gravado_ = k;
  nomeiaPendentes(cn.RunKeptLookups(leiturasPendentes(cn)));
}

void TravasVenda::componentes(db::Connection& cn, short emp_codigo, short est_codigo) {
  const QStringList codigos = componentesPorLer(grupoDe(emp_codigo, est_codigo));
  if (codigos.isEmpty()) return;
  const QVector<QVector<QVariantList>> lidas = cn.RunKeptLookups({leituraComponentes(cn, codigos)});
  nomeiaComponentes(emp_codigo, est_codigo, codigos, lidas[0]);
}

QVector<QVector<QVariantList>> TravasVenda::travaGerais(db::Connection& cn, const QVector<db::Connection::Leitura>& depois) {
  const QVector<db::Connection::Leitura> antes = leiturasPendentes(cn);
  QVector<QVector<QVariantList>> lidas = trava(cn, chaves_, antes, depois);
  nomeiaPendentes(lidas.mid(0, antes.size()));
  return lidas.mid(antes.size());
}

void TravasVenda::travaGerais(db::Connection& cn) const { trava(cn, chaves_, {}, {}); }

void TravasVenda::travaProdutos(db::Connection& cn) const { trava(cn, estoque_, {}, {}); }

QVector<QVector<QVariantList>> TravasVenda::travaProdutos(db::Connection& cn,
                                                          const QVector<db::Connection::Leitura>& depois) const {
  return trava(cn, estoque_, {}, depois);
}

QVector<QVector<QVariantList>> TravasVenda::trava(db::Connection& cn, const Chaves& grupo,
                                                  const QVector<db::Connection::Leitura>& antes,
                                                  const QVector<db::Connection::Leitura>& depois) {
  if (grupo.isEmpty()) return cn.RunKeptLookups(antes) + cn.RunKeptLookups(depois);
  static const bool descrita = [] {
    Conexao::InstalaDescricaoChaves();
    return true;
  }();
  (void)descrita;
  QElapsedTimer relogio;
  relogio.start();
  QVector<QVector<QVariantList>> lidas =
      cn.LockKeys(QVector<std::pair<QString, QVariantList>>(grupo.cbegin(), grupo.cend()), antes, depois);
  const qint64 ms = relogio.elapsed();
  EsperaTravas& e = EsperaDasTravas();
  e.maximaMs = std::max(e.maximaMs, ms);
  ++e.total;
  return lidas;
}

TravasVenda TravasDoDocumento(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil,
                              bool limiteCliente, bool lerComAsTravas) {
  TravasVenda t;
  const ChavePedido& k = doc.chave;
  if (!perfil.numeroReservado) t.pedido(k);
  if (limiteCliente) t.cliente(doc.cf_docto);
  // An order that moves no stock holds no product (it would wait on a coupon being printed).
  if (perfil.linhas && perfil.estoque)
    for (const LinhaProduto& p : doc.produtos) t.produto(k.emp_codigo, k.est_codigo, p.prod_codigo);
  if (perfil.devolucao)
    for (const LinhaDevolvida& d : doc.devolucao.linhas) t.produto(k.emp_codigo, k.est_codigo, d.prod_codigo);
  if (perfil.linhas && perfil.desfazLinhasAntigas) t.gravado_ = k;
  if (!lerComAsTravas) {
    t.nomeiaPendentes(cn.RunKeptLookups(t.leiturasPendentes(cn)));
    t.componentes(cn, k.emp_codigo, k.est_codigo);
  }
  if (!doc.pagamento.valorRecebido.isZero() || doc.pagamento.movto_seq != 0)
    t.movimento(k.emp_codigo, doc.dataVenda, doc.login);
  if (perfil.encerramentos) {
    const Encerramentos& e = doc.encerramentos;
    bool numerico = false;
    const qint64 os = e.os_numero.trimmed().toLongLong(&numerico);
    if (numerico && os != 0) t.ordemServico(k.emp_codigo, k.est_codigo, os, e.os_compl);
    if (e.com_numero != 0) t.comanda(k.emp_codigo, k.est_codigo, e.com_numero);
  }
  return t;
}

EsperaTravas& EsperaDasTravas() {
  static EsperaTravas e;
  return e;
}

}  // namespace vendas
