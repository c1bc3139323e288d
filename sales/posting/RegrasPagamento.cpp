#include "sales/posting/RegrasPagamento.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/regras/Centavos.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "sales/posting/RegrasVenda.h"

#include <QAbstractButton>
#include <QComboBox>

namespace RegrasPagamento {

using RegrasVenda::Num;

namespace {

const QString kPagtoMoeda = QStringLiteral("###,###,##0.00");
const QString kPagtoData = QStringLiteral("dd/MM/yyyy");

QString pagtoValor(Currency v) { return vb::Format(QVariant::fromValue(v), kPagtoMoeda); }

QDate pagtoUltimoDia(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

std::optional<QDate> pagtoData(const QVariant& v) {
  const QDate d = QDate::fromString(v.toString().trimmed(), kPagtoData);
  if (d.isValid()) return d;
  return std::nullopt;
}

}  // namespace

QString RotuloAlteracao(const QString& operacao, Currency valor) {
  return (operacao == QLatin1String("+") ? QStringLiteral("Acréscimo") : QStringLiteral("Desconto")) +
         QStringLiteral(" de ") + pagtoValor(valor) + QStringLiteral("%");
}

QString RotuloParcelas(int prazos) {
  return prazos <= 1 ? QStringLiteral("1 parcela") : QString::number(prazos) + QStringLiteral(" parcelas");
}

Currency PercentualAssinado(const QString& operacao, Currency valor) {
  return operacao == QLatin1String("+") ? valor : -valor;
}

Currency DivideCentavos(Currency t, int n) { return Regras::DivideCentavos(t, n); }

QDate InicioPrazos(const QDate& d, const QString& carencia) {
  const int dia = d.day();
  if (carencia == QLatin1String("M")) return pagtoUltimoDia(d);
  if (carencia == QLatin1String("Q")) return dia <= 15 ? QDate(d.year(), d.month(), 15) : pagtoUltimoDia(d);
  if (carencia == QLatin1String("D")) {
    if (dia <= 10) return QDate(d.year(), d.month(), 10);
    if (dia <= 20) return QDate(d.year(), d.month(), 20);
    return pagtoUltimoDia(d);
  }
  if (carencia == QLatin1String("S")) {
    const int semana = d.dayOfWeek() % 7 + 1;  // Sunday 1 ... Saturday 7
    return d.addDays(7 - semana);
  }
  return d;
}

QDate Vencimento(const QDate& inicio, int prazo, bool meses) {
  return meses ? inicio.addMonths(prazo) : inicio.addDays(prazo);
}

void MontaPlano(xarray::XArray& plano, Currency t, int n, const QList<Prazo>& prazos, const QDate& inicio, bool meses) {
  plano.ReDim(1, 0, 0, 3);
  const Currency v = DivideCentavos(t, n);
  Currency soma;
  for (int i = 1; i <= n && i <= prazos.size(); ++i) {
    const Currency valor = i == n ? t - soma.round(2) : v;
    const QString texto = pagtoValor(valor);
    soma += Num(texto);
    const int l = plano.AppendRow();
    plano(l, 0) = QString::number(i);
    plano(l, 1) = Vencimento(inicio, prazos[i - 1].prazo, meses).toString(kPagtoData);
    plano(l, 2) = texto;
    plano(l, 3) = prazos[i - 1].condicao;
  }
}

std::optional<int> QuantidadeParcelas(const Condicao& c) {
  using namespace FuncoesDiv;
  if (c.permite != QLatin1String("S")) return c.prazos;
  const QString resposta = ui::InputBox(QStringLiteral("Digite a quantidade de parcelas para a venda"),
                                        QStringLiteral("Rezeza"), QString::number(c.prazos));
  if (resposta.trimmed().isEmpty()) return c.prazos;
  const double lido = vb::Val(resposta);
  if (lido < 1 || lido > c.prazos || lido != double(qint64(lido))) {
    strMensagem = QStringLiteral(" A quantidade de parcelas deve estar entre 1 e ") + QString::number(c.prazos) +
                  QStringLiteral(" !");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Rezeza");
    Mensagem();
    return std::nullopt;
  }
  return int(lido);
}

void PlanoCondicao(xarray::XArray& plano, Currency t, int n, const Prazos& prazos, const QDate& data,
                   const xarray::XArray& tipos, const OpcoesPlano& opcoes) {
  if (prazos.lista.isEmpty()) return PlanoSemPrazos(plano, t, data, tipos);
  QList<Prazo> lista = prazos.lista;
  if (!opcoes.recebidoComo.isEmpty())
    for (Prazo& p : lista)
      if (p.condicao == kRecebidoCaixa) p.condicao = opcoes.recebidoComo;
  const QDate base = prazos.aPartir == QLatin1String("E") && opcoes.entrega ? *opcoes.entrega : data;
  MontaPlano(plano, t, n == 0 ? int(lista.size()) : n, lista, InicioPrazos(base, prazos.carencia), prazos.meses);
}

void PlanoSemPrazos(xarray::XArray& plano, Currency t, const QDate& data, const xarray::XArray& tipos) {
  plano.ReDim(1, 0, 0, 3);
  QString codigo = QStringLiteral("000000001");
  for (int l = tipos.LowerBound(1); l <= tipos.UpperBound(1); ++l)
    if (tipos(l, 1).toString() == QLatin1String("1")) {
      codigo = tipos(l, 2).toString();
      break;
    }
  const int l = plano.AppendRow();
  plano(l, 0) = QStringLiteral("1");
  plano(l, 1) = data.toString(kPagtoData);
  plano(l, 2) = pagtoValor(t);
  plano(l, 3) = codigo;
}

void EspalhaPrimeira(xarray::XArray& plano, Currency t) {
  const int primeira = plano.LowerBound(1), ultima = plano.UpperBound(1);
  const int k = ultima - primeira;
  if (k <= 0) return;
  const Currency resto = t - Num(plano(primeira, 2));
  const Currency parte = DivideCentavos(resto, k);
  Currency dadas;
  for (int l = primeira + 1; l <= ultima; ++l) {
    const Currency v = l == ultima ? resto - dadas : parte;
    dadas += v;
    plano(l, 2) = pagtoValor(v);
  }
}

std::optional<QString> ConfereCelulaParcela(int coluna, QVariant& valor) {
  if (coluna == 2) {
    const auto v = Currency::tryParse(valor.toString().trimmed());
    if (!v) return QStringLiteral("Valor inválido!");
    valor = pagtoValor(*v);
  } else if (coluna == 1) {
    const auto d = vb::parseDate(valor.toString().trimmed());
    if (!d || !d->isValid()) return QStringLiteral("Data inválida!");
    valor = d->date().toString(kPagtoData);
  }
  return std::nullopt;
}

bool ReparteAposEdicao(xarray::XArray& plano, int linha, int coluna, Currency t) {
  if (coluna != 2 || int(vb::Val(plano(linha, 0).toString())) != 1) return false;
  EspalhaPrimeira(plano, t);
  return true;
}

Currency SomaPlano(const xarray::XArray& plano) {
  Currency s;
  for (int l = plano.LowerBound(1); l <= plano.UpperBound(1); ++l) s += Num(plano(l, 2));
  return s;
}

Currency ValorRecebido(const xarray::XArray& plano) {
  Currency s;
  for (int l = plano.LowerBound(1); l <= plano.UpperBound(1); ++l)
    if (plano(l, 3).toString() == kRecebidoCaixa) s += Num(plano(l, 2));
  return s.round(2);
}

std::optional<int> LinhaParcela(const xarray::XArray& plano, const QString& numero) {
  const double n = vb::Val(numero);
  const int primeira = plano.LowerBound(1);
  if (n < 1 || n > plano.Count(1) || n != double(qint64(n))) return std::nullopt;
  return primeira + int(n) - 1;
}

Currency SomaEspecies(const xarray::XArray& especies) {
  Currency s;
  for (int l = especies.LowerBound(1); l <= especies.UpperBound(1); ++l) s += Num(especies(l, 2));
  return s;
}

Currency Troco(Currency soma, Currency recebido) { return soma > recebido ? soma - recebido : Currency(); }

QString RotuloMoeda(const QString& texto, const QString& moeda, Currency valor) {
  return texto + moeda + QStringLiteral(" ") + pagtoValor(valor);
}

QString RecusaEspecie(const xarray::XArray& especies, bool escolhida, const QString& descricao, Currency valor,
                      const QString& valorNulo) {
  if (!escolhida) return QStringLiteral("Informe a espécie!");
  if (valor <= Currency()) return valorNulo;
  for (int l = especies.LowerBound(1); l <= especies.UpperBound(1); ++l)
    if (especies(l, 1).toString() == descricao) return QStringLiteral("Já existe um valor lançado para esta espécie!");
  return {};
}

int LancaEspecie(xarray::XArray& especies, const QVariant& codigo, const QString& descricao, Currency valor) {
  const int l = especies.AppendRow();
  especies(l, 0) = codigo;
  especies(l, 1) = descricao;
  especies(l, 2) = QVariant::fromValue(valor);
  return l;
}

bool EspeciesCobrem(const xarray::XArray& especies, Currency recebido) {
  return SomaEspecies(especies).round(2, vb::Rounding::HalfAwayFromZero) >=
         recebido.round(2, vb::Rounding::HalfAwayFromZero);
}

std::optional<QString> ConfereTroco(const xarray::XArray& especies, Currency recebido) {
  Currency outras;
  for (int l = especies.LowerBound(1); l <= especies.UpperBound(1); ++l)
    if (int(vb::Val(especies(l, 0).toString())) != 1) outras += Num(especies(l, 2));
  const Currency caixa = recebido.round(2, vb::Rounding::HalfAwayFromZero);
  if (outras.round(2, vb::Rounding::HalfAwayFromZero) <= qMax(caixa, Currency())) return std::nullopt;
  return QStringLiteral("O troco só pode ser dado em dinheiro: as espécies que não são dinheiro somam ") +
         pagtoValor(outras) + QStringLiteral(", mais que o valor recebido no caixa (") + pagtoValor(caixa) +
         QStringLiteral("). Corrija a divisão por espécie.");
}

std::optional<QString> ConfereEspecies(const xarray::XArray& especies, Currency recebido) {
  if (!EspeciesCobrem(especies, recebido)) {
    const Currency falta = recebido.round(2, vb::Rounding::HalfAwayFromZero) -
                           SomaEspecies(especies).round(2, vb::Rounding::HalfAwayFromZero);
    return QStringLiteral("O valor da divisão por espécie não confere com o valor do documento! Faltam ") +
           pagtoValor(falta) + QStringLiteral(" para o valor recebido de ") +
           pagtoValor(recebido.round(2, vb::Rounding::HalfAwayFromZero)) + QLatin1Char('.');
  }
  return ConfereTroco(especies, recebido);
}

xarray::XArray EspeciesDoCupom(const xarray::XArray& especies, Currency recebido) {
  xarray::XArray r = especies;
  Currency outras;
  for (int l = especies.LowerBound(1); l <= especies.UpperBound(1); ++l)
    if (int(vb::Val(especies(l, 0).toString())) != 1) outras += Num(especies(l, 2));
  if (outras.round(2, vb::Rounding::HalfAwayFromZero) < recebido.round(2, vb::Rounding::HalfAwayFromZero)) return r;
  for (int l = r.UpperBound(1); l >= r.LowerBound(1) && l >= 1; --l)
    if (int(vb::Val(r(l, 0).toString())) == 1) r.Delete(1, l);
  return r;
}

std::optional<QString> RecusaTrocaSemCupom(bool cupom, bool levaItens, bool devolve, Currency total) {
  if (!cupom || !levaItens || total.round(2, vb::Rounding::HalfAwayFromZero) > Currency()) return std::nullopt;
  if (!devolve)
    return QStringLiteral("O total da venda é R$ ") + pagtoValor(total) +
           QStringLiteral(": a impressora fiscal não emite cupom desse valor e os itens ficariam sem documento fiscal. "
                          "Corrija os descontos dos itens ou da venda.");
  return QStringLiteral("Os itens devolvidos valem ") + (total.isZero() ? QStringLiteral("o mesmo que") : QStringLiteral("mais que")) +
         QStringLiteral(" os levados: a impressora fiscal não emite cupom de valor ") + pagtoValor(total) +
         QStringLiteral(" e os itens levados ficariam sem documento fiscal. Grave a devolução sozinha e venda os itens "
                        "levados em seguida, no cupom deles.");
}

std::optional<AvisoTroca> DevolucaoDaTroca(Currency total, const xarray::XArray& plano) {
  const Currency t = total.round(2, vb::Rounding::HalfAwayFromZero);
  if (t >= Currency()) return std::nullopt;
  if (Param::LeParametro(Param::PermiteTrocaNegativa) != QLatin1String("S")) return std::nullopt;
  const QString inicio = QStringLiteral("Os itens devolvidos valem mais que os vendidos: ");
  for (int l = 1; l <= plano.UpperBound(1); ++l) {
    const QString tipo = plano(l, 3).toString().trimmed();
    if (tipo == kRecebidoCaixa) continue;
    const QString onde = tipo == QLatin1String("000000003")   ? QStringLiteral("num título do cartão")
                         : tipo == QLatin1String("000000001") ? QStringLiteral("na conta do cliente")
                                                              : QStringLiteral("numa parcela que não é paga no caixa");
    return AvisoTroca{inicio + QStringLiteral("a diferença de R$ ") + pagtoValor(-t) +
                          QStringLiteral(" só é devolvida em dinheiro, do caixa, e a condição escolhida a lançaria ") +
                          onde + QStringLiteral(", sem nada entregar ao cliente. Escolha uma condição à vista para a troca."),
                      true};
  }
  return AvisoTroca{inicio + QStringLiteral("entregue R$ ") + pagtoValor(-t) +
                        QStringLiteral(" em dinheiro, do caixa, ao cliente. Confirma a troca?"),
                    false};
}

QVector<vendas::Especie> EspeciesDoDocumento(const xarray::XArray& especies) {
  QVector<vendas::Especie> r;
  for (int l = especies.LowerBound(1); l <= especies.UpperBound(1); ++l)
    r.append({int(vb::Val(especies(l, 0).toString())), especies(l, 1).toString(), Num(especies(l, 2))});
  return r;
}

QString SqlEspecies(OrdemEspecies ordem) {
  return QStringLiteral("select esp_codigo, esp_descricao from ") + FuncoesDiv::NomeTabela(QStringLiteral("especies")) +
         QStringLiteral(" where esp_desabilitado = 'N' order by ") +
         (ordem == OrdemEspecies::Codigo ? QStringLiteral("esp_codigo") : QStringLiteral("esp_descricao"));
}

QString DocumentoCartao(int terminal, qint64 ultimoDocto) {
  return QString::number(terminal).rightJustified(8, QLatin1Char('0')) + QStringLiteral("/") +
         QString::number(ultimoDocto + 1).rightJustified(6, QLatin1Char('0'));
}

std::optional<QString> DocumentoDoTerminal(int terminal) {
  using namespace FuncoesDiv;
  db::Recordset rs;
  strSql = QStringLiteral("select pos_ultdocto from ") + NomeTabela("pos") +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and pos_numero = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {intEmpresa, intEstab, terminal}) || rs.Eof()) return std::nullopt;
  const QVariant ultimo = rs.value("pos_ultdocto");
  return ultimo.isNull() ? QString() : DocumentoCartao(terminal, ultimo.toLongLong());
}

std::optional<TerminalDoPlano> TerminalDaCondicao(const Condicao& condicao, const QString& doctoCliente) {
  using namespace FuncoesDiv;
  if (condicao.permite == QLatin1String("S") || condicao.terminal != 0) return TerminalDoPlano{false, condicao.terminal};
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {LeiturasPlano({}, doctoCliente)[2]}, lidas)) return std::nullopt;
  TerminalDoPlano t{true, std::nullopt};
  if (!lidas[0].isEmpty() && !lidas[0].first().value(0).isNull()) t.terminal = NuloNumero(lidas[0].first().value(0));
  return t;
}

std::optional<RecusaCheque> ConsisteCheque(const Cheque& c, const xarray::XArray& plano) {
  if (!c.data) return RecusaCheque{QStringLiteral("Informe a data do cheque!"), QStringLiteral("tdbChData")};
  if (c.parcela.trimmed().isEmpty())
    return RecusaCheque{QStringLiteral("Informe a parcela referente ao cheque!"), QStringLiteral("tdbChParcela")};
  const auto linha = LinhaParcela(plano, c.parcela);
  if (!linha) return RecusaCheque{QStringLiteral("Parcela Inválida."), QStringLiteral("tdbChParcela")};
  const auto vencto = pagtoData(plano(*linha, 1));
  if (vencto && *vencto > *c.data)
    return RecusaCheque{QStringLiteral("Vencimento do cheque menor que o vencimento da parcela!"), QStringLiteral("tdbChData")};
  if (c.valor <= Currency())
    return RecusaCheque{QStringLiteral("O valor do cheque deve ser maior do que zero!"), QStringLiteral("tdbChValor")};
  if (c.banco.trimmed().isEmpty())
    return RecusaCheque{QStringLiteral("O código do banco deve ser informado!"), QStringLiteral("tdbChBanco")};
  if (c.agencia.trimmed().isEmpty())
    return RecusaCheque{QStringLiteral("O código da Agência deve ser informada!"), QStringLiteral("tdbChAgencia")};
  if (c.conta.trimmed().isEmpty())
    return RecusaCheque{QStringLiteral("O código da conta deve ser informada!"), QStringLiteral("tdbChConta")};
  if (c.numero.trimmed().isEmpty())
    return RecusaCheque{QStringLiteral("O número do cheque deve ser informado!"), QStringLiteral("tdbChNumero")};
  return std::nullopt;
}

void IncluiCheque(xarray::XArray& cheques, const Cheque& c) {
  const int l = cheques.AppendRow();
  cheques(l, 0) = c.banco.trimmed();
  cheques(l, 1) = c.agencia.trimmed();
  cheques(l, 2) = c.conta.trimmed();
  cheques(l, 3) = c.numero.trimmed();
  cheques(l, 4) = c.data ? c.data->toString(kPagtoData) : QString();
  cheques(l, 5) = QVariant::fromValue(c.valor);
  cheques(l, 6) = c.titular.trimmed();
  cheques(l, 7) = c.docto.trimmed();
  cheques(l, 8) = c.parcela.trimmed();
}

QString ProximoNumero(const QString& numero) { return QString::number(qint64(vb::Val(numero)) + 1); }

int LocNO(const QStringList& textos, const QString& codigo, const QString& complemento) {
  for (int i = 0; i < textos.size(); ++i) {
    const QString& t = textos[i];
    // Only a "/" inside the parentheses separates the complement (a description may hold one).
    const int barra = t.indexOf(QLatin1Char('/'));
    const int primeiroFecha = t.indexOf(QLatin1Char(')'));
    if (barra >= 0 && (primeiroFecha < 0 || barra < primeiroFecha)) {
      const int fecha = t.indexOf(QLatin1Char(')'), barra);
      const QString cod = t.mid(1, barra - 1);
      const QString comp = t.mid(barra + 1, fecha < 0 ? -1 : fecha - barra - 1);
      if (cod == codigo && comp == complemento) return i;
    } else {
      const int fecha = t.indexOf(QLatin1Char(')'));
      if (fecha > 0 && t.mid(1, fecha - 1) == codigo && complemento.isEmpty()) return i;
    }
  }
  return 0;
}

std::pair<QString, QString> NaturezaPadrao(const QString& parametro) {
  const int p = parametro.indexOf(QLatin1Char(';'));
  if (p < 0) return {parametro, QString()};
  return {parametro.left(p), parametro.mid(p + 1)};
}

int LocNO(const QComboBox& lista, bool outraUF, const QString& codigo, const QString& complemento) {
  QString cod = codigo, comp = complemento;
  if (cod.isEmpty() && comp.isEmpty())
    std::tie(cod, comp) =
        NaturezaPadrao(Param::LeParametro(outraUF ? Param::NaturezaOperacaoOutraUF : Param::NaturezaOperacaoMesmaUF));
  QStringList textos;
  for (int i = 0; i < lista.count(); ++i) textos << lista.itemText(i);
  return LocNO(textos, cod, comp);
}

Leitura LeituraFaturamento(const QString& docto) {
  return {QStringLiteral("select cff_forma, col_codigo, cpr_num from ") + FuncoesDiv::NomeTabela("clifor_fat") +
              QStringLiteral(" where cf_docto = ?"),
          {docto}};
}

std::optional<Faturamento> LeFaturamento(const QString& docto) {
  using namespace FuncoesDiv;
  const Leitura l = LeituraFaturamento(docto);
  strSql = l.first;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {l}, lidas)) return std::nullopt;
  Faturamento f;
  if (lidas[0].isEmpty()) return f;
  const QVariantList& r = lidas[0].first();
  f.existe = true;
  f.forma = vb::IsNull(r.value(0)) ? -1 : NuloNumero(r.value(0));
  f.vendedor = r.value(1);
  f.condicao = r.value(2);
  return f;
}

Leitura LeituraConvenio(const QString& docto, FonteConvenio fonte) {
  using FuncoesDiv::NomeTabela;
  if (fonte == FonteConvenio::Terminal)
    return {QStringLiteral("select p.pos_descricao as nome from ") + NomeTabela("pos") + QStringLiteral(" p, ") +
                NomeTabela("clifor_fat") +
                QStringLiteral(" f where p.emp_codigo = f.emp_codigo and p.est_codigo = f.est_codigo"
                               " and p.pos_numero = f.pos_numero and f.cf_docto = ?"),
            {docto}};
  return {QStringLiteral("select c.conv_nome as nome from ") + NomeTabela("convenios") + QStringLiteral(" c inner join ") +
              NomeTabela("clifor_fat") +
              QStringLiteral(" f on c.emp_codigo = f.emp_codigo and c.conv_docto = f.conv_docto where f.cf_docto = ?"),
          {docto}};
}

bool MostraConvenio(QAbstractButton& opcao, const QString& docto, FonteConvenio fonte) {
  using namespace FuncoesDiv;
  const Leitura l = LeituraConvenio(docto, fonte);
  strSql = l.first;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {l}, lidas)) return false;
  if (!lidas[0].isEmpty()) opcao.setToolTip(QStringLiteral("convênio com: ") + NuloTexto(lidas[0].first().value(0)));
  opcao.setEnabled(!lidas[0].isEmpty());
  return true;
}

bool OutroEstado(const QString& ufEmpresa, const QString& ufParte, ComparaEstado como) {
  if (como == ComparaEstado::Exata) return ufEmpresa != ufParte;
  return !ufParte.isEmpty() && ufEmpresa.compare(ufParte, Qt::CaseInsensitive) != 0;
}

QVector<Leitura> LeiturasNatureza(const QString& docto, int empresa) {
  using FuncoesDiv::NomeTabela;
  return {{QStringLiteral("select cf_ufent from ") + NomeTabela("clifor") + QStringLiteral(" where cf_docto = ?"), {docto}},
          {QStringLiteral("select emp_uf from ") + NomeTabela("empresa") + QStringLiteral(" where emp_codigo = ?"), {empresa}}};
}

bool EscolheNatureza(QComboBox& lista, const QString& docto, int empresa, SemCadastro semCadastro) {
  using namespace FuncoesDiv;
  // The customer's state and the company's, read together.
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, LeiturasNatureza(docto, empresa), lidas)) return false;
  if (lidas[0].isEmpty() && semCadastro == SemCadastro::MantemNatureza) return true;
  const QString uf = lidas[0].isEmpty() ? QString() : NuloTexto(lidas[0].first().value(0)).trimmed();
  const QString ufEmpresa = lidas[1].isEmpty() ? QString() : NuloTexto(lidas[1].first().value(0)).trimmed();
  lista.setCurrentIndex(LocNO(lista, OutroEstado(ufEmpresa, uf), QString(), QString()));
  return true;
}

QVector<Leitura> LeiturasCondicao(int empresa, const QVariant& condicao) {
  using FuncoesDiv::NomeTabela;
  const QString onde = QStringLiteral(" where emp_codigo = ? and cpr_num = ?");
  return {{QStringLiteral("select cpr_operacao, cpr_valor from ") + NomeTabela("cond_pagto") + onde, {empresa, condicao}},
          {QStringLiteral("select count(*) from ") + NomeTabela("cond_pagto_prazos") + onde, {empresa, condicao}}};
}

Limite AvaliaLimite(const QString& status, Currency limite, std::optional<Currency> vencidas,
                    std::optional<Currency> aVencer, bool testaLimite, const OpcoesLimite& opcoes) {
  Limite r;
  const QString cr = QStringLiteral("\r");
  if (status == QLatin1String("3") || status == QLatin1String("1") || status == QLatin1String("5")) {
    r.mensagens << QStringLiteral("Este Cliente esta bloqueado, verifique no cadastro!");
    r.bloqueia = true;
  }
  if (limite >= kSemLimite || !vencidas || !aVencer) return r;
  const Currency v = *vencidas, a = *aVencer;
  if (v > Currency()) {
    r.mensagens << QStringLiteral("Este Cliente possui contas em aberto.") + cr + QStringLiteral("Vencidas: ") +
                       pagtoValor(v) + cr + QStringLiteral("A vencer: ") + pagtoValor(a);
    r.bloqueia = true;
  } else if (a > Currency()) {
    r.mensagens << QStringLiteral("Este Cliente possui contas em aberto.") + cr + QStringLiteral("A vencer: ") +
                       pagtoValor(a);
  }
  if (opcoes.compraAtual) {
    const Currency geral = v + a + *opcoes.compraAtual;
    if (testaLimite && geral > limite) {
      r.mensagens << QStringLiteral("Cliente já atingiu seu limite de compra.") + cr + QStringLiteral("Vencidas: ") +
                         pagtoValor(v) + cr + QStringLiteral("A vencer: ") + pagtoValor(a) + cr +
                         QStringLiteral("Compra Atual: ") + pagtoValor(*opcoes.compraAtual) + cr +
                         QStringLiteral("Total Geral: ") + pagtoValor(geral) + cr + QStringLiteral("Limite  : ") +
                         pagtoValor(limite);
      r.bloqueia = true;
    }
  } else if (testaLimite && v + a >= limite) {
    r.mensagens << QStringLiteral("Cliente já atingiu seu limite de compra.") + cr + QStringLiteral("Vencidas: ") +
                       pagtoValor(v) + cr + QStringLiteral("A vencer: ") + pagtoValor(a) + cr +
                       QStringLiteral("Limite  : ") + pagtoValor(limite);
    r.bloqueia = true;
  }
  return r;
}

QVector<Leitura> LeiturasLimite(const QString& docto, const QDate& hoje, const OpcoesLimite& opcoes) {
  using namespace FuncoesDiv;
  // Both sums in one pass over the customer's open instalments (overdue once the grace days
  // are past), which receber_abertas keeps by customer: his paid history is not read.
  const QDate corte = hoje.addDays(-qMax(0, opcoes.carenciaDias));
  return {{QStringLiteral("select cf_status, cf_limite from ") + NomeTabela("clifor") + QStringLiteral(" where cf_docto = ?"),
           {docto}},
          {QStringLiteral("select sum(case when rd_vencto < ? then rd_saldo else 0 end), sum(case when rd_vencto >= ? "
                          "then rd_saldo else 0 end) from ") +
               NomeTabela("receber_abertas") + QStringLiteral(" where emp_codigo = ? and cf_docto = ?"),
           {corte, corte, intEmpresa, docto}}};
}

Limite LeLimite(const QString& docto, bool testaLimite, const QDate& hoje, const OpcoesLimite& opcoes) {
  using namespace FuncoesDiv;
  const QVector<Leitura> leituras = LeiturasLimite(docto, hoje, opcoes);
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {leituras[0]}, lidas) || lidas[0].isEmpty()) return {};
  const QString status = NuloTexto(lidas[0][0].value(0)).trimmed();
  const Currency limite = Num(lidas[0][0].value(1));
  std::optional<Currency> vencidas, aVencer;
  // Below the no-limit mark only.
  if (limite < kSemLimite && abreLeituras(cnnBanco, {leituras[1]}, lidas)) {
    vencidas = lidas[0].isEmpty() ? Currency() : Num(lidas[0][0].value(0));
    aVencer = lidas[0].isEmpty() ? Currency() : Num(lidas[0][0].value(1));
  }
  return AvaliaLimite(status, limite, vencidas, aVencer, testaLimite, opcoes);
}

QVector<Leitura> LeiturasPlano(const QVariant& cpr, const QString& doctoCliente) {
  using FuncoesDiv::NomeTabela;
  return {{QStringLiteral("select b.cpr_perm_parc, p.pos_numero, count(*) as qtde from ") + NomeTabela("cond_pagto") +
               QStringLiteral(" b, ") + NomeTabela("cond_pagto_prazos") + QStringLiteral(" a, ") + NomeTabela("pos") +
               QStringLiteral(" p where a.emp_codigo = b.emp_codigo and a.cpr_num = b.cpr_num"
                              " and p.emp_codigo = b.emp_codigo and p.est_codigo = ? and p.pos_numero = b.cpr_pos"
                              " and b.emp_codigo = ? and b.cpr_num = ? group by b.cpr_perm_parc, p.pos_numero"),
           {intEstab, intEmpresa, cpr}},
          {QStringLiteral("select a.cpr_prazo, a.cpr_condicao, b.cpr_carencia, b.cpr_apartir, b.cpr_dia_mes, b.cpr_vencto "
                          "from ") +
               NomeTabela("cond_pagto_prazos") + QStringLiteral(" a, ") + NomeTabela("cond_pagto") +
               QStringLiteral(" b where a.emp_codigo = b.emp_codigo and a.cpr_num = b.cpr_num and a.emp_codigo = ?"
                              " and a.cpr_num = ? order by a.cpr_parcela"),
           {intEmpresa, cpr}},
          {QStringLiteral("select pos_numero from ") + NomeTabela("clifor_fat") + QStringLiteral(" where cf_docto = ?"),
           {doctoCliente}}};
}

std::optional<Condicao> LeCondicao(const QVariant& cpr) {
  using namespace FuncoesDiv;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {LeiturasPlano(cpr, {})[0]}, lidas)) return std::nullopt;
  Condicao c;
  if (!lidas[0].isEmpty()) {
    const QVariantList& r = lidas[0].first();
    c.prazos = NuloNumero(r.value(2));
    c.permite = NuloTexto(r.value(0));
    c.terminal = NuloNumero(r.value(1));
  }
  return c;
}

std::optional<Prazos> LePrazos(const QVariant& cpr) {
  using namespace FuncoesDiv;
  QVector<QVector<QVariantList>> lidas;
  if (!abreLeituras(cnnBanco, {LeiturasPlano(cpr, {})[1]}, lidas)) return std::nullopt;
  Prazos p;
  if (lidas[0].isEmpty()) return p;
  const QVariantList& primeira = lidas[0].first();
  p.carencia = NuloTexto(primeira.value(2));
  p.aPartir = NuloTexto(primeira.value(3));
  p.meses = NuloTexto(primeira.value(4)) == QLatin1String("M");
  p.vencimentoTravado = NuloTexto(primeira.value(5)) == QLatin1String("N");
  for (const QVariantList& r : std::as_const(lidas[0])) p.lista << Prazo{NuloNumero(r.value(0)), NuloTexto(r.value(1))};
  return p;
}

std::optional<QString> ConfereParcelas(const xarray::XArray& plano, const QDate& data, Currency total) {
  Currency soma;
  QDate anterior;
  const int n = plano.UpperBound(1);
  for (int i = 1; i <= n; ++i) {
    const QString ordem = QString::number(i);
    const auto vencto = pagtoData(plano(i, 1));
    if (!vencto) return QStringLiteral("Vencimento da ") + ordem + QStringLiteral("ª Parcela inválido.");
    if (i == 1 && data > *vencto) return QStringLiteral("Vencimento da 1ª Parcela menor que a data da venda.");
    if (i > 1 && anterior > *vencto)
      return QStringLiteral("Vencimento da ") + ordem + QStringLiteral("ª Parcela menor que o da ") +
             QString::number(i - 1) + QStringLiteral("ª.");
    const QVariant celula = plano(i, 2);
    const bool numero = celula.typeId() == qMetaTypeId<Currency>() ||
                        (!celula.toString().trimmed().isEmpty() && Currency::tryParse(celula.toString().trimmed()));
    if (!numero) return QStringLiteral("Valor da ") + ordem + QStringLiteral("ª Parcela inválido.");
    // Each instalment goes the way of the total: one above the total would leave another
    // negative, a debt the customer never signed for, and a till paying out.
    const Currency valor = Num(celula);
    if ((total >= Currency() && valor < Currency()) || (total < Currency() && valor > Currency()))
      return QStringLiteral("Valor da ") + ordem +
             (total >= Currency() ? QStringLiteral("ª Parcela negativo.") : QStringLiteral("ª Parcela positivo numa venda de total negativo."));
    soma += Num(celula).round(2, vb::Rounding::HalfAwayFromZero);
    anterior = *vencto;
  }
  if (pagtoValor(total) != pagtoValor(soma)) return QStringLiteral("Total das Parcelas não confere com total do Pedido.");
  return std::nullopt;
}

std::optional<FalhaCabecalho> ConsisteCabecalho(const Cabecalho& c, const std::function<void(const QString&)>& status,
                                                const std::function<std::optional<bool>()>& convenio) {
  status(QStringLiteral("Consistindo número do pedido..."));
  if (vb::Val(c.numero) == 0)
    return FalhaCabecalho{QStringLiteral("O número do pedido deve ser diferente de zero!"), -1, QStringLiteral("tdbNumPed")};
  status(QStringLiteral("Consistindo complemento..."));
  if (c.complemento.trimmed().isEmpty())
    return FalhaCabecalho{QStringLiteral("O complemento do número do pedido deve estar preenchido!"), -1,
                          QStringLiteral("tdbComplemto")};
  status(QStringLiteral("Consistindo cliente..."));
  if (c.docto.trimmed().isEmpty() && c.nomeDigitado.trimmed().isEmpty())
    return FalhaCabecalho{QStringLiteral("Selecione o cliente!"), 0, QStringLiteral("ucsCliFor")};
  status(QStringLiteral("Consistindo vendedor..."));
  const std::tuple<bool, int, const char*> vendedores[] = {
      {c.vendedor, 0, "cmbVendedor"}, {c.colab, 1, "cmbColab"}, {c.colabSer, 2, "cmbColabSer"}, {c.colabDev, 4, "cmbColabDev"}};
  for (auto [ok, aba, campo] : vendedores)
    if (!ok) return FalhaCabecalho{QStringLiteral("Selecione o vendedor!"), aba, QString::fromLatin1(campo)};
  status(QStringLiteral("Consistindo natureza da operação..."));
  if (!c.natureza)
    return FalhaCabecalho{QStringLiteral("Selecione a natureza da operação fiscal!"), 0, QStringLiteral("cmbNatOper")};
  status(QStringLiteral("Consistindo forma de pagamento"));
  if (c.convenio) {
    const auto tem = convenio();
    if (!tem) return FalhaCabecalho{QString(), -1, QString()};
    if (!*tem)
      return FalhaCabecalho{QStringLiteral("Esse cliente não está relacionado à nenhum convênio! Relacione-o através da "
                                           "opção 'Dados para Faturamento' no cadastro de Clientes."),
                            -1, QStringLiteral("ucsCliFor")};
  }
  status(QStringLiteral("Consistindo data do pedido..."));
  if (!c.data) return FalhaCabecalho{QStringLiteral("A data do pedido deve estar preenchida!"), 0, QStringLiteral("tdbDataPed")};
  status(QStringLiteral("Consistindo condição de pagamento..."));
  if (!c.condicao && !c.orcamento)
    return FalhaCabecalho{QStringLiteral("Selecione a condição de pagamento!"), 0, QStringLiteral("lstCondicoes")};
  status(QStringLiteral("Consistindo tabela de preços..."));
  if (!c.tabela) return FalhaCabecalho{QStringLiteral("Selecione a tabela de preços!"), 0, QStringLiteral("lstTabelas")};
  if (c.checaStatus) {
    status(QStringLiteral("Consistindo status do pedido..."));
    if (c.statusRecusado)
      return FalhaCabecalho{QStringLiteral("Apenas PEDIDOS ou ORÇAMENTOS podem ser incluídos ou alterados!\r"
                                           "Para confirmar um pedido utilize a opção Rezeza\\Confirmação...\r"
                                           "Para cancelar utilize o botão Excluir. "),
                            0, c.campoStatus};
  }
  status(QStringLiteral("Consistindo itens..."));
  if (c.itens == 0 && c.servicos == 0 && !c.abasDeLinhas.contains(c.abaAtual))
    return FalhaCabecalho{QStringLiteral("Adicione ao menos um item ao pedido!"), 1, QStringLiteral("tdbCodigo")};
  if (c.devolvidos.round(2).isZero()) return std::nullopt;
  status(QStringLiteral("Consistindo tipo da devolução..."));
  if (!c.tipoDevolucao) return FalhaCabecalho{QStringLiteral("Selecione o tipo da devolução!"), 4, QStringLiteral("cmbCodigo")};
  return std::nullopt;
}

}  // namespace RegrasPagamento
