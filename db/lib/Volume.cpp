#include "db/lib/Volume.h"
#include "platform/ui/Clock.h"

#include "platform/db/BatchInsert.h"
#include "platform/db/Connection.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>
#include <QHash>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <random>

namespace Amostra {

namespace {

using Lote = db::BatchInsert;

class Sorteio {
 public:
  explicit Sorteio(unsigned semente) : g_(semente) {}
  int ate(int n) { return int(g_() % unsigned(n)); }  // 0 .. n - 1
  bool chance(int porMil) { return ate(1000) < porMil; }
  // 0 .. n - 1, the low ones far more often: a few best sellers and a long tail.
  int inclinado(int n) {
    const double u = double(g_()) / double(std::mt19937::max());
    return std::min(n - 1, int(n * u * u * u));
  }

 private:
  std::mt19937 g_;
};

vb::Currency centavos(qint64 c) { return vb::Currency::fromRaw(c * 100); }

// A bar code of 13 digits with its check digit.
QString ean13(qint64 n) {
  const QString base = QStringLiteral("789%1").arg(n, 9, 10, QLatin1Char('0'));
  int soma = 0;
  for (int i = 0; i < 12; ++i) soma += (base[i].unicode() - '0') * (i % 2 ? 3 : 1);
  return base + QChar(u'0' + (10 - soma % 10) % 10);
}

// A CPF with its check digits, formatted.
QString cpf(qint64 n) {
  QString d = QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'));
  for (int k = 0; k < 2; ++k) {
    int soma = 0;
    for (int i = 0; i < d.size(); ++i) soma += (d[i].unicode() - '0') * (d.size() + 1 - i);
    const int r = soma * 10 % 11;
    d += QChar(u'0' + (r == 10 ? 0 : r));
  }
  return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

const char* const kPrincipios[] = {
    "DIPIRONA SODICA", "PARACETAMOL", "IBUPROFENO", "AMOXICILINA", "AZITROMICINA", "LOSARTANA POTASSICA",
    "ENALAPRIL", "CAPTOPRIL", "HIDROCLOROTIAZIDA", "ATENOLOL", "SINVASTATINA", "ATORVASTATINA", "METFORMINA",
    "GLIBENCLAMIDA", "OMEPRAZOL", "PANTOPRAZOL", "RANITIDINA", "LORATADINA", "DEXCLORFENIRAMINA", "PREDNISONA",
    "DEXAMETASONA", "NIMESULIDA", "DICLOFENACO SODICO", "CETOPROFENO", "CEFALEXINA", "CIPROFLOXACINO",
    "FLUCONAZOL", "METRONIDAZOL", "SERTRALINA", "FLUOXETINA", "AMITRIPTILINA", "CLONAZEPAM", "DIAZEPAM",
    "LEVOTIROXINA", "ACIDO ACETILSALICILICO", "CLOPIDOGREL", "VARFARINA", "ANLODIPINO", "NIFEDIPINO",
    "ESPIRONOLACTONA", "FUROSEMIDA", "SALBUTAMOL", "BUDESONIDA", "MONTELUCASTE", "ALBENDAZOL", "IVERMECTINA",
    "BROMOPRIDA", "METOCLOPRAMIDA", "ONDANSETRONA", "DOMPERIDONA", "SIMETICONA", "BUTILBROMETO DE ESCOPOLAMINA",
    "CARBOCISTEINA", "ACETILCISTEINA", "AMBROXOL", "VITAMINA C", "COMPLEXO B", "SULFATO FERROSO", "ACIDO FOLICO",
    "CALCIO + VITAMINA D"};
const char* const kDoses[] = {"5MG", "10MG", "20MG", "25MG", "40MG", "50MG", "100MG", "250MG", "500MG", "750MG", "1G"};
const char* const kFormas[] = {"COMPRIMIDOS", "CAPSULAS", "DRAGEAS", "GOTAS 20ML", "XAROPE 100ML", "SUSPENSAO 60ML",
                               "POMADA 30G", "CREME 20G", "AMPOLAS", "SACHES"};
const char* const kHigiene[] = {"SABONETE", "SHAMPOO", "CONDICIONADOR", "CREME DENTAL", "ESCOVA DENTAL",
                                "FIO DENTAL", "DESODORANTE", "PROTETOR SOLAR", "HIDRATANTE", "FRALDA INFANTIL",
                                "LENCO UMEDECIDO", "ABSORVENTE", "ALGODAO", "CURATIVO", "ESMALTE"};
const char* const kVariantes[] = {"NEUTRO", "INFANTIL", "ADULTO", "SENSIVEL", "FPS 30", "FPS 50", "P", "M", "G",
                                  "XG", "MENTA", "ERVA DOCE", "LAVANDA", "ROSAS", "CAMOMILA"};
const char* const kNomes[] = {"MARIA", "JOSE", "ANA", "JOAO", "ANTONIO", "FRANCISCA", "CARLOS", "PAULO", "PEDRO",
                              "LUCAS", "LUIZ", "MARCOS", "LUIS", "GABRIEL", "RAFAEL", "ADRIANA", "JULIANA",
                              "MARCIA", "FERNANDA", "PATRICIA", "ALINE", "SANDRA", "CAMILA", "AMANDA", "BRUNA",
                              "JESSICA", "LETICIA", "JULIA", "LUCIANA", "VANESSA"};
const char* const kSobrenomes[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                                   "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO",
                                   "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA",
                                   "DIAS", "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES", "MARQUES", "MACHADO",
                                   "MENDES", "FREITAS"};
const char* const kCidades[] = {"CAMPINAS", "VALINHOS", "VINHEDO", "SUMARE", "HORTOLANDIA", "PAULINIA",
                                "INDAIATUBA", "AMERICANA", "SANTA BARBARA D'OESTE", "JUNDIAI"};
const char* const kBairros[] = {"CENTRO", "JARDIM AMERICA", "VILA SANTANA", "CAMBUI", "TAQUARAL", "BOTAFOGO",
                                "JARDIM PAULISTA", "VILA NOVA", "PARQUE INDUSTRIAL", "SAO BERNARDO"};

struct Produto {
  QString codigo;
  qint64 custo = 0, varejo = 0;  // centavos
  bool comissao = false;
};

// Where a counter sells: company, establishment, login, the first order number.
struct Balcao {
  short emp, est;
  const char* login;
  int numero;
};

// The counters of the year of sales (below).
const Balcao kBalcoes[4] = {{1, 1, "supervisor", 100001}, {1, 1, "caixa2", 300001}, {1, 2, "caixa3", 500001},
                            {2, 1, "caixa3", 100001}};

// The fabrication number of each counter's fiscal printer (company 2's counter has its own).
QString ecfDoBalcao(int b) { return QStringLiteral("VK0105SC5611%1").arg(b + 1, 8, 10, QLatin1Char('0')); }

qint64 emCentavos(const QVariant& v) { return std::llround(v.toDouble() * 100); }

qint64 proximoCodigo(db::Connection& cn, const char* tabela, const char* coluna) {
  QSqlQuery q = cn.Run(QStringLiteral("select coalesce(max(%1), 0) from %2").arg(QLatin1String(coluna), QLatin1String(tabela)));
  return q.next() ? q.value(0).toLongLong() + 1 : 1;
}

// The printers' mirror of the fiscal records of the volume's sales, as the MECAF coupon routine
// and the Z reduction write them: a coupon (E14) per sale with its items (E15) and payment
// (E21), and after each day's last coupon of a printer its Z reduction (E12, its totalisers
// E13, the identification rows E01 and E02, the reduction as another document E16). Whole
// numbers (centavos, thousandths, counters) as integers. Answers the coupons written.
qint64 gravaEspelhoFiscal(db::Connection& cn, const ProgressoVolume& avisa) {
  // Each printer's identity in the detail-tape parameters; the software house once.
  auto parametro = [&](const QString& posicao, const QString& estacao, const QString& valor) {
    if (!cn.Run(QStringLiteral("select 1 from parametros_ecf where par_tabela = 0 and par_posicao = ? and par_estacao = ?"),
                {posicao, estacao})
             .next())
      cn.Execute(QStringLiteral("insert into parametros_ecf (par_tabela, par_posicao, par_estacao, par_descricao) "
                                "values (0, ?, ?, ?)"),
                 {posicao, estacao, valor});
  };
  const QString cnpjSh = QStringLiteral("12.345.678/0001-95");
  parametro(QStringLiteral("13"), QStringLiteral("GERAL"), cnpjSh);
  if (!cn.Run(QStringLiteral("select 1 from nfp_e00 where sh_cnpj = ?"), {cnpjSh}).next())
    cn.Execute(QStringLiteral("insert into nfp_e00 (sh_cnpj, sh_insc_estadual, sh_nome, sh_nome_aplicativo, "
                              "sh_versao_aplicativo) values (?, '123.456.789.110', 'Vesk Sistemas Ltda.', 'VESK', '1.0')"),
               {cnpjSh});
  for (int b = 0; b < 4; ++b) {
    const QString ecf = ecfDoBalcao(b);
    const std::pair<const char*, QString> identidade[] = {
        {"02", QString()},        {"04", QStringLiteral("ECF-IF")},      {"05", QStringLiteral("MECAF")},
        {"06", QStringLiteral("MC-4000")}, {"08", QStringLiteral("10/04/2007")}, {"09", QStringLiteral("14:18:48")},
        {"10", QString::number(b == 1 ? 2 : 1)}, {"19", QStringLiteral("01.00.00")}, {"32", QStringLiteral("26/06/2007")},
        {"33", QStringLiteral("18:02:21")}, {"35", QStringLiteral("1")}};
    for (const auto& [posicao, valor] : identidade) parametro(QLatin1String(posicao), ecf, valor);
  }
  QHash<int, std::pair<QString, QString>> empresas;  // CNPJ and name of each company
  for (QSqlQuery q = cn.Run(QStringLiteral("select emp_codigo, emp_cgc, emp_razao from empresa")); q.next();)
    empresas.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString().left(40)});

  Lote e14(cn, QStringLiteral("nfp_e14"),
           {"st_codigo", "st_contador_doc", "st_num_coo", "st_dt_inicio_emissao", "st_nome_cliente", "st_doc_cliente",
            "st_ecf", "st_cancelado", "st_subtotal", "st_vl_liq_cupom", "st_acrescimo", "st_desconto", "st_tipo_desconto",
            "st_ordem_ac_dc"});
  Lote e15(cn, QStringLiteral("nfp_e15"),
           {"it_codigo", "it_contador_doc", "it_num_coo", "it_num_item", "it_descricao", "it_quantidade", "it_valor_unit",
            "it_desconto", "it_acrescimo", "it_valor_liq", "it_totalizador_parc", "it_arred_trunc", "it_decimais_qtde",
            "it_decimais_vlr_unit", "it_ecf", "it_unidade", "it_cancelado", "it_cod_prod"});
  Lote e21(cn, QStringLiteral("nfp_e21"),
           {"fp_codigo", "fp_num_coo", "fp_num_ccf", "fp_num_gnf", "fp_descricao", "fp_valor_pago", "fp_estorno", "fp_ecf"});
  Lote e12(cn, QStringLiteral("nfp_e12"),
           {"rz_num_crz", "rz_ecf", "rz_num_coo", "rz_num_cro", "rz_dt_movimento", "rz_dt_emissao", "rz_hr_emissao",
            "rz_venda_bruta_diaria", "rz_flag_desc_issqn"});
  Lote e13(cn, QStringLiteral("nfp_e13"), {"drz_crz", "drz_ecf", "drz_totalizador", "drz_valor_acumulado"});
  Lote e01(cn, QStringLiteral("nfp_e01"),
           {"ie_codigo", "ie_cnpj_estab", "ie_cmd_geracao", "ie_ecf", "ie_ver_biblioteca", "ie_ver_ato_cotepe",
            "ie_crz_inicial", "ie_crz_final", "ie_dt_inicial", "ie_dt_final"});
  Lote e02(cn, QStringLiteral("nfp_e02"),
           {"ic_codigo", "ic_cnpj_contribuinte", "ic_insc_estadual", "ic_nome_contribuinte", "ic_endereco",
            "ic_data_cadastro", "ic_hora_cadastro", "ic_cro", "ic_ecf", "ic_num_usuario", "ic_gt", "ic_data_reducao",
            "ic_crz"});
  Lote e16(cn, QStringLiteral("nfp_e16"),
           {"de_codigo", "de_num_coo", "de_num_gnf", "de_num_grg", "de_num_cdc", "de_num_crz", "de_denominacao",
            "de_dt_final", "de_ecf", "de_hr_final"});
  qint64 codCupom = proximoCodigo(cn, "nfp_e14", "st_codigo"), codItem = proximoCodigo(cn, "nfp_e15", "it_codigo"),
         codPagto = proximoCodigo(cn, "nfp_e21", "fp_codigo"), codE01 = proximoCodigo(cn, "nfp_e01", "ie_codigo"),
         codE02 = proximoCodigo(cn, "nfp_e02", "ic_codigo"), codE16 = proximoCodigo(cn, "nfp_e16", "de_codigo");

  // The printer and day open: its reduction counter, last COO, the day's gross and net sales,
  // the grand total.
  int balcao = -1;
  QDate dia;
  qint64 crz[4] = {0, 0, 0, 0}, gt[4] = {0, 0, 0, 0}, ultimoCoo = 0, bruto = 0, liquido = 0, descontos = 0;
  auto reducao = [&]() {
    if (balcao < 0) return;
    const QString ecf = ecfDoBalcao(balcao);
    const qint64 n = ++crz[balcao];
    const qint64 coo = ultimoCoo + 1;  // the reduction's own document
    gt[balcao] += bruto;
    const QDateTime d = dia.startOfDay();
    const auto& emp = empresas.value(kBalcoes[balcao].emp);
    e12.add({n, ecf, coo, 1, d, d, QStringLiteral("22:30:00"), bruto, "N"});
    for (auto [totalizador, valor] : {std::pair{"F0", liquido}, std::pair{"I0", qint64(0)}, std::pair{"N0", qint64(0)},
                                      std::pair{"DT", descontos}})
      e13.add({n, ecf, QLatin1String(totalizador), valor});
    e01.add({codE01++, emp.first, "APL", ecf, "01.00.00", "01.00.00", n - 1, n, d, d});
    e02.add({codE02++, emp.first, "123.456.789.110", emp.second, "RUA DAS FLORES, 100 - CENTRO - CAMPINAS - SP",
             "26/06/2007", "18:02:21", "1", ecf, 1, gt[balcao], d, n});
    e16.add({codE16++, coo, 0, 0, 0, n, "RZ", d, ecf, QStringLiteral("22:30:00")});
    bruto = liquido = descontos = 0;
  };

  // The volume's sales with their lines, printer by printer in coupon order, a range of coupon
  // numbers of one printer at a time (a read of the whole year would be held whole); the
  // printers and the count first, for the advance. The statistics of the tables it reads first:
  // without them SQLite carries the number range over to the lines and reads every line of the
  // range once per sale, and PostgreSQL reads the drawer's species once per line of a range.
  for (const char* tabela : {"pedidos", "pedidos_itens", "produtos", "clifor", "mov_caixa_esp", "especies"})
    cn.Execute(QStringLiteral("analyze ") + QLatin1String(tabela));
  const QString cuponsVolume = QStringLiteral("p.ped_numero > 100000 and p.ped_tipo = 'S' and p.ped_numcf is not null ");
  struct Impressora {
    QVariant emp, est, login;
    qint64 primeiro, ultimo;
  };
  QVector<Impressora> impressoras;
  qint64 totalCupons = 0;
  for (QSqlQuery n = cn.Run(QStringLiteral("select p.emp_codigo, p.est_codigo, p.login_id, min(p.ped_numcf), "
                                           "max(p.ped_numcf), count(*) from pedidos p where ") +
                            cuponsVolume +
                            QStringLiteral("group by p.emp_codigo, p.est_codigo, p.login_id "
                                           "order by p.emp_codigo, p.est_codigo, p.login_id"));
       n.next();) {
    impressoras.append({n.value(0), n.value(1), n.value(2), n.value(3).toLongLong(), n.value(4).toLongLong()});
    totalCupons += n.value(5).toLongLong();
  }
  const qint64 passo = std::clamp<qint64>(totalCupons / 20, 1, 5000);  // the advance in steps of 5% at most
  const QString leitura = QStringLiteral(
      "select p.emp_codigo, p.est_codigo, p.login_id, p.ped_numcf, p.ped_emissao, p.ped_subtotal, p.ped_difer, "
      "p.ped_total, p.cpr_num, p.cf_docto, c.cf_nome, s.esp_descr, i.item_numero, i.prod_codigo, d.prod_descr, "
      "i.item_qtde, i.item_vlunit, i.item_total, i.item_unidade, i.imp_ecf "
      "from pedidos p join pedidos_itens i on i.emp_codigo = p.emp_codigo and i.est_codigo = p.est_codigo and "
      "i.ped_numero = p.ped_numero and i.ped_compl = p.ped_compl "
      "join produtos d on d.prod_codigo = i.prod_codigo "
      "left join clifor c on c.cf_docto = p.cf_docto "
      "left join mov_caixa_esp e on e.emp_codigo = p.emp_codigo and e.login_id = p.login_id and e.cx_data = p.ped_hora_venda "
      "left join especies s on s.esp_codigo = e.esp_codigo "
      "where ") + cuponsVolume + QStringLiteral("and p.emp_codigo = ? and p.est_codigo = ? and p.login_id = ? and "
                                                "p.ped_numcf >= ? and p.ped_numcf < ? order by p.ped_numcf, i.item_numero");
  constexpr qint64 kCuponsPorLeitura = 10000;
  qint64 cupons = 0, cupom = -1;
  const auto linha = [&](const QSqlQuery& q) {
    const int emp = q.value(0).toInt(), est = q.value(1).toInt();
    const QString login = q.value(2).toString();
    int b = 0;
    while (b < 4 && !(kBalcoes[b].emp == emp && kBalcoes[b].est == est && login == QLatin1String(kBalcoes[b].login))) ++b;
    if (b == 4) return;
    const qint64 coo = q.value(3).toLongLong();
    const QDate emissao = vb::CDate(q.value(4)).date();
    const QString ecf = ecfDoBalcao(b);
    if (b != balcao || emissao != dia) {
      reducao();
      balcao = b;
      dia = emissao;
    }
    if (coo != cupom) {
      cupom = coo;
      const qint64 subtotal = emCentavos(q.value(5)), desconto = -emCentavos(q.value(6)), total = emCentavos(q.value(7));
      const QString docto = q.value(9).toString();
      qint64 documento = 0;
      for (QChar ch : docto)
        if (ch.isDigit()) documento = documento * 10 + ch.digitValue();
      e14.add({codCupom++, coo, QString::number(coo), emissao.startOfDay(), q.value(10).toString().left(40), documento, ecf,
               "N", subtotal, total, 0, desconto, desconto ? QVariant(QStringLiteral("V")) : QVariant(),
               desconto ? QVariant(QStringLiteral("D")) : QVariant()});
      const bool aPrazo = q.value(8).toInt() == 2;
      const QString especie = q.value(11).isNull() ? QStringLiteral("DINHEIRO") : q.value(11).toString();
      e21.add({codPagto++, coo, coo, 0, aPrazo ? QStringLiteral("PRAZO") : especie.left(60), total, "N", ecf});
      bruto += subtotal;
      liquido += total;
      descontos += desconto;
      ultimoCoo = coo;
      if (++cupons % passo == 0) avisa(QStringLiteral("Cupons fiscais"), cupons, std::max(totalCupons, cupons));
    }
    e15.add({codItem++, coo, coo, q.value(12).toInt(), q.value(14).toString().left(100),
             std::llround(q.value(15).toDouble() * 1000), emCentavos(q.value(16)), 0, 0, emCentavos(q.value(17)),
             q.value(19).toString(), "A", 3, 2, ecf, q.value(18).toString(), "N", q.value(13).toString()});
  };
  for (const Impressora& imp : impressoras)
    for (qint64 desde = imp.primeiro; desde <= imp.ultimo; desde += kCuponsPorLeitura) {
      QSqlQuery q = cn.Run(leitura, {imp.emp, imp.est, imp.login, desde, desde + kCuponsPorLeitura});
      while (q.next()) linha(q);
      q.finish();
    }
  reducao();
  for (Lote* l : {&e14, &e15, &e21, &e12, &e13, &e01, &e02, &e16}) l->flush();
  avisa(QStringLiteral("Cupons fiscais"), cupons, cupons);
  return cupons;
}

// Runs the writes in one transaction, undone whole on any failure; each statement without a
// savepoint of its own.
void emUmaTransacao(db::Connection& cn, const std::function<void()>& escrita) {
  const bool guarda = cn.statementGuard();
  cn.setStatementGuard(false);
  cn.BeginTrans();
  try {
    escrita();
    cn.CommitTrans();
  } catch (...) {
    cn.RollbackTrans();
    cn.setStatementGuard(guarda);
    throw;
  }
  cn.setStatementGuard(guarda);
}

// Sundays sell a third, Saturdays two thirds of a weekday.
double pesoDiaVolume(const QDate& dia) {
  const int semana = dia.dayOfWeek();
  return semana == 7 ? 0.35 : semana == 6 ? 0.7 : 1.0;
}
double pesoAnoVolume(const QDate& inicio) {
  double peso = 0;
  for (int d = 0; d < 365; ++d) peso += pesoDiaVolume(inicio.addDays(d));
  return peso;
}
QDate inicioVolume(const Volume& v) {
  return (v.fim.isValid() ? v.fim : QDate::currentDate().addDays(-1)).addDays(-364);
}

}  // namespace

int VendasDiaUtilVolume(const Volume& v) {
  const int nVendas = kVendasVolume / std::max(1, v.fracao);
  return int(std::llround(nVendas / pesoAnoVolume(inicioVolume(v))));
}

ContagemVolume CarregaVolume(db::Connection& cn, const Volume& v, const ProgressoVolume& progresso) {
  ContagemVolume c;
  const int fracao = std::max(1, v.fracao);
  const int nProdutos = kProdutosVolume / fracao, nClientes = kClientesVolume / fracao, nVendas = kVendasVolume / fracao;
  {
    QSqlQuery q = cn.Run(QStringLiteral("select count(*), sum(case when prod_codigo = ? then 1 else 0 end) from produtos"),
                         {ean13(1)});
    if (q.next() && (q.value(0).toLongLong() > 1000 || q.value(1).toLongLong() > 0)) return c;
  }
  const QDate inicio = inicioVolume(v);
  const QDate fim = inicio.addDays(364);
  const QDateTime carimbo = fim.startOfDay();
  auto avisa = [&](const QString& etapa, qint64 feito, qint64 total) {
    if (progresso) progresso(etapa, feito, total);
  };
  Sorteio s(v.semente);

  emUmaTransacao(cn, [&] {
    // The second company, its establishment, price tables, natures and sellers.
    if (!cn.Run(QStringLiteral("select emp_codigo from empresa where emp_codigo = 2")).next())
      cn.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_uf, emp_cgc, emp_insest) "
                 "values (2, ?, ?, 'SP', ?, ?)",
                 {QStringLiteral("Drogaria Modelo Filial Ltda."), QStringLiteral("Drogaria Modelo"),
                  QStringLiteral("22.333.444/0001-05"), QStringLiteral("110.042.490.114")});
    if (!cn.Run(QStringLiteral("select est_codigo from estabelecimentos where emp_codigo = 2")).next())
      cn.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_razao, est_desabilitado) "
                 "values (2, 1, ?, ?, 'N')",
                 {QStringLiteral("Drogaria Modelo - Vila Nova"), QStringLiteral("Drogaria Modelo Filial Ltda.")});
    if (!cn.Run(QStringLiteral("select tab_codigo from tab_precos where emp_codigo = 2")).next())
      cn.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado, dat_alteracao) "
                 "select 2, tab_codigo, tab_descr, tab_desabilitado, dat_alteracao from tab_precos where emp_codigo = 1");
    // Its payment conditions, the first company's with their terms: without one no sale opens.
    if (!cn.Run(QStringLiteral("select cpr_num from cond_pagto where emp_codigo = 2")).next()) {
      cn.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir, "
                 "cpr_carencia, cpr_vencto, cpr_desabilitado, cpr_dia_mes, cpr_taxa, cpr_pos, cpr_perm_parc, dat_alteracao) "
                 "select 2, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir, cpr_carencia, cpr_vencto, "
                 "cpr_desabilitado, cpr_dia_mes, cpr_taxa, 0, cpr_perm_parc, dat_alteracao from cond_pagto "
                 "where emp_codigo = 1");
      cn.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc, cpr_condicao) "
                 "select 2, cpr_num, cpr_parcela, cpr_prazo, cpr_perc, cpr_condicao from cond_pagto_prazos "
                 "where emp_codigo = 1");
    }
    // The cash drawers the first company has open (the supervisor's of the installation's day),
    // open in the second as well: a sale at the till posts into the drawer.
    cn.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) select 2, login_id, "
               "cx_data, cx_status, cx_saldo from caixas_status c where emp_codigo = 1 and cx_status = 'A' and not exists "
               "(select 1 from caixas_status x where x.emp_codigo = 2 and x.login_id = c.login_id and x.cx_data = c.cx_data)");
    if (!cn.Run(QStringLiteral("select no_codigo from nat_operacao where emp_codigo = 2")).next())
      cn.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_fatura, no_estoque, "
                 "no_relatorios, no_desabilitado, dat_alteracao) select 2, no_codigo, no_comp, no_descr, no_tipo, "
                 "no_fatura, no_estoque, no_relatorios, no_desabilitado, dat_alteracao from nat_operacao "
                 "where emp_codigo = 1");
    const int nVendedores = 8;
    for (int emp : {1, 2})
      for (int col = 1; col <= nVendedores; ++col)
        if (!cn.Run(QStringLiteral("select col_codigo from colaboradores where emp_codigo = ? and col_codigo = ?"), {emp, col})
                 .next())
          cn.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_apelido, col_status, "
                     "col_desabilitado, col_comissao, dat_alteracao) values (?, ?, ?, ?, 'V', 'N', ?, ?)",
                     {emp, col,
                      QStringLiteral("%1 %2").arg(QLatin1String(kNomes[col * 3 % 30]), QLatin1String(kSobrenomes[col * 7 % 30])),
                      QLatin1String(kNomes[col * 3 % 30]), vb::Currency(2), carimbo});

    // Products: medicines and toiletries, each with its details, taxes and two prices in both
    // establishments of company 1; one in ten also in company 2.
    QVector<Produto> produtos;
    produtos.reserve(nProdutos);
    {
      Lote prod(cn, QStringLiteral("produtos"),
                {"prod_codigo", "prod_descr", "prod_abrev", "prod_unidade", "prod_tipo", "prod_uso_continuo",
                 "prod_controlado", "prod_qtde_emb", "dat_alteracao"});
      Lote det(cn, QStringLiteral("produtos_detalhe"),
               {"emp_codigo", "est_codigo", "prod_codigo", "dep_codigo", "prod_estatual", "prod_estini", "prod_estmin",
                "prod_estmax", "prod_cusme", "prod_cusini", "prod_ultcusme", "prod_precompra", "prod_margem",
                "prod_situacao", "prod_bloq_compra", "prod_ecf", "prod_comissao", "dat_alteracao"});
      Lote pre(cn, QStringLiteral("precos"),
               {"emp_codigo", "est_codigo", "prod_codigo", "tab_codigo", "pre_valor", "pre_desconto", "dat_alteracao"});
      Lote imp(cn, QStringLiteral("impostos"),
               {"emp_codigo", "est_codigo", "prod_codigo", "imp_clasfiscal", "imp_uf", "imp_icms", "imp_redicms",
                "imp_sittrib", "imp_aipi", "imp_vipi"});
      for (int i = 0; i < nProdutos; ++i) {
        const bool medicamento = i % 5 != 4;
        QString descr;
        if (medicamento)
          descr = QStringLiteral("%1 %2 %3 %4")
                      .arg(QLatin1String(kPrincipios[s.ate(int(std::size(kPrincipios)))]),
                           QLatin1String(kDoses[s.ate(int(std::size(kDoses)))]), QString::number(10 * (1 + s.ate(6))),
                           QLatin1String(kFormas[s.ate(int(std::size(kFormas)))]));
        else
          descr = QStringLiteral("%1 %2 %3ML")
                      .arg(QLatin1String(kHigiene[s.ate(int(std::size(kHigiene)))]),
                           QLatin1String(kVariantes[s.ate(int(std::size(kVariantes)))]), QString::number(50 * (1 + s.ate(8))));
        descr += QStringLiteral(" L%1").arg(1 + i % 97);  // the maker's line
        Produto p;
        p.codigo = ean13(i + 1);
        p.custo = 80 + s.inclinado(20000);
        p.varejo = p.custo * (150 + s.ate(80)) / 100;
        p.comissao = s.chance(100);
        prod.add({p.codigo, descr.left(60), descr.left(20), medicamento ? "CX" : "UN", "P", s.chance(150) ? "S" : "N",
                  "N", 1, carimbo});
        const qint64 margem = (p.varejo - p.custo) * 100 / p.custo;
        for (auto [emp, est] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}}) {
          if (emp == 2 && i % 10) continue;
          const int estoque = s.ate(120);
          det.add({emp, est, p.codigo, medicamento ? 1 : 2, estoque, estoque, 2, 200, centavos(p.custo), centavos(p.custo),
                   centavos(p.custo), centavos(p.custo), vb::Currency(double(margem)), "A", "N", medicamento ? "FF" : "T01",
                   p.comissao ? QVariant(vb::Currency(3)) : QVariant(), carimbo});
          for (int tab : {1, 2})
            pre.add({emp, est, p.codigo, tab, centavos(tab == 1 ? p.varejo : p.varejo * 9 / 10), vb::Currency(0), carimbo});
          imp.add({emp, est, p.codigo, medicamento ? "30049099" : "33049990", "SP", vb::Currency(medicamento ? 18 : 25),
                   vb::Currency(0), "000", vb::Currency(0), vb::Currency(0)});
        }
        produtos << p;
        if ((i + 1) % 5000 == 0) avisa(QStringLiteral("Produtos"), i + 1, nProdutos);
      }
      for (Lote* l : {&prod, &det, &pre, &imp}) l->flush();
      c.produtos = prod.total();
      if (nProdutos % 5000) avisa(QStringLiteral("Produtos"), nProdutos, nProdutos);
    }

    // Customers: one in nine without a code, a blank code for some; billing rows for a few.
    QStringList clientes;
    clientes.reserve(nClientes);
    {
      Lote cli(cn, QStringLiteral("clifor"),
               {"cf_docto", "cf_codigo", "cf_tipo_docto", "cf_status", "cf_nome", "cf_apelido", "cf_ender", "cf_bairro",
                "cf_cep", "cf_cidade", "cf_uf", "cf_enderent", "cf_bairroent", "cf_cepent", "cf_cidadeent", "cf_ufent",
                "cf_pais", "cf_fone", "cf_datacad", "cf_limite", "cf_desabilitado", "gru_codigo", "dat_alteracao"});
      Lote fat(cn, QStringLiteral("clifor_fat"), {"cf_docto", "emp_codigo", "est_codigo", "col_codigo", "cpr_num", "dat_alteracao"});
      for (int i = 0; i < nClientes; ++i) {
        const QString docto = cpf(100000000 + qint64(i) * 7919);
        const QString nome = QStringLiteral("%1 %2 %3")
                                 .arg(QLatin1String(kNomes[s.ate(30)]), QLatin1String(kSobrenomes[s.ate(30)]),
                                      QLatin1String(kSobrenomes[s.ate(30)]));
        const QString cidade = QLatin1String(kCidades[s.ate(10)]);
        const QString bairro = QLatin1String(kBairros[s.ate(10)]);
        const QString ender = QStringLiteral("RUA %1, %2").arg(QLatin1String(kSobrenomes[s.ate(30)])).arg(1 + s.ate(2000));
        const int cep = 13000000 + s.ate(999999);
        QVariant codigo;
        if (i % 9 == 0) codigo = QVariant();
        else if (i % 31 == 0) codigo = QStringLiteral("");
        else codigo = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        cli.add({docto, codigo, 0, 4, nome, nome.section(u' ', 0, 0), ender, bairro, cep, cidade, "SP", ender, bairro, cep,
                 cidade, "SP", "BRASIL", QStringLiteral("(19) 3%1").arg(s.ate(9999999), 7, 10, QLatin1Char('0')),
                 inicio.addDays(-s.ate(2000)).startOfDay(), centavos(20000 + 10000 * s.ate(10)), s.chance(20) ? "S" : "N",
                 1, carimbo});
        if (i % 4 == 0) fat.add({docto, 1, 1, 1 + s.ate(nVendedores), 1 + s.ate(2), carimbo});
        clientes << docto;
      }
      cli.flush();
      fat.flush();
      c.clientes = cli.total();
      avisa(QStringLiteral("Clientes"), nClientes, nClientes);
    }

    // The year of sales, day by day: two counters in company 1's first establishment, one in
    // its second; one sale in twenty of company 2, at the third counter's login.
    const Balcao(&balcoes)[4] = kBalcoes;
    int numeros[4] = {balcoes[0].numero, balcoes[1].numero, balcoes[2].numero, balcoes[3].numero};
    int cupons[4] = {1, 1, 1, 1};
    int indices[3] = {0, 0, 0};  // stock-movement index of (1,1), (1,2), (2,1)
    auto indiceDe = [](short emp, short est) { return emp == 2 ? 2 : est - 1; };
    for (auto [emp, est] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}}) {
      QSqlQuery q = cn.Run(QStringLiteral("select coalesce(max(est_indice), 0) from mov_estoque where emp_codigo = ? and "
                                          "est_codigo = ?"),
                           {emp, est});
      if (q.next()) indices[indiceDe(short(emp), short(est))] = q.value(0).toInt();
    }
    // The products of the first company's catalogue that the second one carries.
    QVector<int> catalogo2;
    for (int i = 0; i < nProdutos; i += 10) catalogo2 << i;

    Lote ped(cn, QStringLiteral("pedidos"),
             {"emp_codigo", "est_codigo", "ped_numero", "ped_compl", "cf_docto", "ped_emissao", "ped_data", "ped_total",
              "ped_subtotal", "ped_difer", "col_codigo", "cpr_num", "tab_codigo", "ped_status", "login_id", "ped_tipo",
              "ped_hora_venda", "ped_numcf", "ped_natoper", "ped_nocomp", "movto_seq", "rec_docto", "dat_alteracao"});
    Lote itens(cn, QStringLiteral("pedidos_itens"),
               {"emp_codigo", "est_codigo", "ped_numero", "ped_compl", "item_numero", "prod_codigo", "item_qtde",
                "item_peso", "item_vlunit", "item_subtotal", "item_difer", "item_total", "item_unidade", "prod_tipo",
                "prod_cusme", "pre_valor", "est_indice", "col_codigo", "item_comissao", "imp_ecf"});
    Lote parc(cn, QStringLiteral("pedidos_parcelas"),
              {"emp_codigo", "est_codigo", "ped_numero", "ped_compl", "parc_numero", "parc_vencto", "parc_valor",
               "parc_condicao"});
    Lote estoque(cn, QStringLiteral("mov_estoque"),
                 {"emp_codigo", "est_codigo", "est_indice", "prod_codigo", "ent_qtde", "ent_valor", "sai_qtde", "sai_valor",
                  "ope_codigo", "dat_movto", "pc_codigo", "cc_codigo", "dat_alteracao"});
    Lote finan(cn, QStringLiteral("mov_finan"),
               {"emp_codigo", "movto_data", "login_id", "movto_seq", "movto_tipo", "dat_alteracao"});
    Lote caixa(cn, QStringLiteral("mov_caixa"),
               {"emp_codigo", "login_id", "cx_data", "odc_num", "odc_classe", "cx_valor", "movto_seq", "dat_alteracao"});
    Lote especie(cn, QStringLiteral("mov_caixa_esp"), {"emp_codigo", "cx_data", "login_id", "esp_codigo", "esp_valor"});
    Lote status(cn, QStringLiteral("caixas_status"), {"emp_codigo", "login_id", "cx_data", "cx_status", "cx_saldo"});
    Lote rec(cn, QStringLiteral("receber"),
             {"emp_codigo", "rec_docto", "cf_docto", "rec_data", "rec_valprin", "rec_condpag", "rec_vendedor",
              "rec_valorcp", "login_id", "dat_alteracao", "est_codigo", "ped_numero", "ped_compl"});
    Lote recDet(cn, QStringLiteral("receber_detalhe"),
                {"emp_codigo", "rec_docto", "rd_parcela", "rd_vencto", "rd_valor", "rd_saldo", "rd_status", "dat_alteracao"});
    Lote recMov(cn, QStringLiteral("receber_movto"),
                {"emp_codigo", "rec_docto", "rd_parcela", "rm_operacao", "rm_data", "rm_valor", "rm_historico", "login_id",
                 "movto_seq"});

    const QString hoje = ui::clock().today().toString(Qt::ISODate);
    // Each day's count is its share of the year's weight, rounded so that the days add up to
    // the year.
    auto peso = [&](int d) { return pesoDiaVolume(inicio.addDays(d)); };
    const double pesoAno = pesoAnoVolume(inicio);
    double pesoAte = 0;
    qint64 feitas = 0;
    // The month without sales, and the one customer's sales spread over the days that sell.
    auto semVendas = [&](const QDate& dia) {
      return v.mesSemVendas.isValid() && dia.year() == v.mesSemVendas.year() && dia.month() == v.mesSemVendas.month();
    };
    int diasComVendas = 0;
    for (int d = 0; d < 365; ++d) diasComVendas += semVendas(inicio.addDays(d)) ? 0 : 1;
    int diaComVendas = 0;
    const int clienteFormas = int(clientes.indexOf(ClienteFormas()));
    for (int d = 0; d < 365; ++d) {
      const QDate dia = inicio.addDays(d);
      const QDateTime meiaNoite = dia.startOfDay();
      pesoAte += peso(d);
      const int nDia = int(std::llround(nVendas * pesoAte / pesoAno) - feitas);
      int doCliente = 0;
      if (!semVendas(dia) && clienteFormas >= 0) {
        doCliente = int(qint64(v.vendasCliente) * (diaComVendas + 1) / diasComVendas -
                        qint64(v.vendasCliente) * diaComVendas / diasComVendas);
        ++diaComVendas;
      }
      const int vendidas = semVendas(dia) ? 0 : nDia + doCliente;
      // Each counter's sales of the day, in time order (seconds from midnight, from 8:00).
      int seqs[4] = {0, 0, 0, 0}, vendasDia[4] = {0, 0, 0, 0};
      qint64 caixaDia[4] = {0, 0, 0, 0};
      int relogio[4] = {8 * 3600, 8 * 3600, 8 * 3600, 8 * 3600};
      for (int k = 0; k < vendidas; ++k) {
        const int sorte = s.ate(100);
        const int b = sorte < 5 ? 3 : sorte < 20 ? 2 : sorte < 60 ? 0 : 1;
        const Balcao& balcao = balcoes[b];
        const int numero = numeros[b]++;
        ++vendasDia[b];
        const double share[] = {0.40, 0.40, 0.15, 0.05};
        const int passo = std::max(1, int(14 * 3600 / std::max(1.0, vendidas * share[b])));
        relogio[b] = std::min(relogio[b] + 1 + s.ate(2 * passo), 22 * 3600 + k);
        const QDateTime hora(dia, QTime(0, 0).addSecs(relogio[b]));

        // The customer: most sales to nobody, a quarter to a registered customer (the regulars
        // buy most), a few to a document missing from the register.
        QVariant cliente;
        const int quem = s.ate(100);
        const bool doClienteFormas = k >= nDia;
        if (doClienteFormas) cliente = clientes[clienteFormas];
        else if (quem < 25) cliente = clientes[s.inclinado(int(clientes.size()))];
        else if (quem < 27) cliente = cpf(900000000 + s.ate(90000));
        const bool aPrazo = !cliente.isNull() && (quem < 25 || doClienteFormas) && s.chance(350);
        const int vendedor = 1 + s.ate(nVendedores);

        // Lines: 1 to 7, three and a half on average.
        const int pesoLinhas[] = {20, 18, 17, 15, 13, 10, 7};
        int linhas = 1;
        for (int r = s.ate(100), acc = 0; linhas <= 7; ++linhas) {
          acc += pesoLinhas[linhas - 1];
          if (r < acc) break;
        }
        const short emp = balcao.emp, est = balcao.est;
        int& indice = indices[indiceDe(emp, est)];
        qint64 subtotal = 0;
        bool temProdutoFormas = false;
        auto linha = [&](int l, int qual, int qtde) {
          temProdutoFormas = temProdutoFormas || qual == 0;
          const Produto& p = produtos[qual];
          const qint64 total = p.varejo * qtde;
          subtotal += total;
          ++indice;
          itens.add({emp, est, numero, "", l, p.codigo, qtde, 0, centavos(p.varejo), centavos(total), vb::Currency(0),
                     centavos(total), "CX", "P", centavos(p.custo), centavos(p.varejo), indice, vendedor,
                     p.comissao ? QVariant(3) : QVariant(), "FF"});
          estoque.add({emp, est, indice, p.codigo, 0, 0, qtde, centavos(p.custo * qtde), "V", meiaNoite, 0, 0, meiaNoite});
        };
        for (int l = 1; l <= linhas; ++l) {
          const int qual = emp == 2 ? catalogo2[s.inclinado(int(catalogo2.size()))] : s.inclinado(nProdutos);
          linha(l, qual, 1 + (s.chance(200) ? s.ate(3) : 0));
        }
        // The product on every sale: a line of its own, the sale's last, where the draw left it out.
        if (v.produtoEmTodas && !temProdutoFormas) linha(++linhas, 0, 1);
        // One sale in ten has a discount of 5 %.
        const qint64 difer = s.chance(100) ? -(subtotal * 5 / 100) : 0;
        const qint64 total = subtotal + difer;
        const int seq = ++seqs[b];
        const QString recDocto = QStringLiteral("%1/").arg(numero, 6, 10, QLatin1Char('0'));
        ped.add({emp, est, numero, "", cliente, meiaNoite, meiaNoite, centavos(total), centavos(subtotal), centavos(difer),
                 vendedor, aPrazo ? 2 : 1, 1, 2, QString::fromLatin1(balcao.login), "S", hora, cupons[b]++, "5102", "1",
                 aPrazo ? QVariant() : QVariant(seq), aPrazo ? QVariant(recDocto) : QVariant(), meiaNoite});
        if (aPrazo) {
          // On term: two instalments at 30 and 60 days, those due before the year's end paid
          // within two weeks of it, mostly.
          rec.add({emp, recDocto, cliente, meiaNoite, centavos(total), 2, vendedor, centavos(total),
                   QString::fromLatin1(balcao.login), meiaNoite, est, numero, ""});
          const qint64 primeira = total / 2;
          for (int n = 1; n <= 2; ++n) {
            const qint64 valor = n == 1 ? primeira : total - primeira;
            const QDate vence = dia.addDays(30 * n);
            const QDate pago = vence.addDays(s.ate(15) - 3);
            const bool quitada = pago <= fim && s.chance(950);
            parc.add({emp, est, numero, "", n, vence.startOfDay(), centavos(valor), "000000001"});
            recDet.add({emp, recDocto, n, vence.startOfDay(), centavos(valor), quitada ? centavos(0) : centavos(valor),
                        quitada ? "P" : "N", meiaNoite});
            if (quitada)
              recMov.add({emp, recDocto, n, "-", pago.startOfDay(), centavos(valor), QStringLiteral("RECEBIMENTO"),
                          QString::fromLatin1(balcao.login), 0});
          }
          ++c.titulos;
        } else {
          // At the till: cash, or a card counted as its species.
          parc.add({emp, est, numero, "", 1, meiaNoite, centavos(total), "000000002"});
          finan.add({emp, meiaNoite, QString::fromLatin1(balcao.login), seq, 3, meiaNoite});
          caixa.add({emp, QString::fromLatin1(balcao.login), hora, 1, "+", centavos(total), seq, meiaNoite});
          especie.add({emp, hora, QString::fromLatin1(balcao.login), s.chance(650) ? 1 : 3, centavos(total)});
          caixaDia[b] += total;
        }
        c.linhas += linhas;
        ++c.vendas;
      }
      feitas += nDia;
      // The day's drawers, closed (today's stays as the installation left it).
      if (dia.toString(Qt::ISODate) != hoje)
        for (int b = 0; b < 4; ++b)
          if (vendasDia[b])
            status.add({balcoes[b].emp, QString::fromLatin1(balcoes[b].login), meiaNoite, "F", centavos(caixaDia[b])});
      if (d % 7 == 6 || d == 364) avisa(QStringLiteral("Vendas"), feitas, nVendas);
    }
    for (Lote* l : {&ped, &itens, &parc, &estoque, &finan, &caixa, &especie, &status, &rec, &recDet, &recMov}) l->flush();
    c.cupons = gravaEspelhoFiscal(cn, avisa);
  });
  // The planners' statistics of the tables just filled. On PostgreSQL the tables the volume
  // loads are vacuumed too: the server's own vacuum of a table just loaded would otherwise run
  // in the background over the first minutes of its use (a sale recorded on a sample just built
  // took twice what it takes on one built before), and the first reads of each row mark its page.
  avisa(QStringLiteral("Estatísticas"), 0, 1);
  if (cn.engine() == db::Engine::PostgreSQL)
    cn.Execute(QStringLiteral("vacuum produtos, produtos_detalhe, precos, impostos, clifor, clifor_fat, pedidos, "
                              "pedidos_itens, pedidos_parcelas, mov_estoque, mov_finan, mov_caixa, mov_caixa_esp, "
                              "caixas_status, receber, receber_detalhe, receber_movto, receber_abertas"));
  cn.Execute(QStringLiteral("analyze"));
  avisa(QStringLiteral("Estatísticas"), 1, 1);
  c.carregada = true;
  return c;
}

bool CarregaFiscalVolume(db::Connection& cn, const ProgressoVolume& progresso) {
  {
    QSqlQuery q = cn.Run(QStringLiteral("select count(*) from pedidos where ped_numero > 100000"));
    if (!q.next() || q.value(0).toLongLong() == 0) return false;
  }
  if (cn.Run(QStringLiteral("select 1 from nfp_e14 where st_ecf = ?"), {ecfDoBalcao(0)}).next()) return false;
  emUmaTransacao(cn, [&] {
    gravaEspelhoFiscal(cn, [&](const QString& e, qint64 feito, qint64 total) {
      if (progresso) progresso(e, feito, total);
    });
  });
  cn.Execute(QStringLiteral("analyze"));
  return true;
}

QString EcfVolume(int balcao) { return ecfDoBalcao(balcao); }

QString ClienteFormas() { return cpf(100000000 + 1 * 7919); }
QString ProdutoFormas() { return ean13(1); }

}  // namespace Amostra
