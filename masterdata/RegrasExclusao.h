#pragma once
// The guarded deletions of the master-data registers. Each rule refuses, with its own
// message, while another table still refers to the row, and otherwise deletes it; every
// outcome but a deletion has already been told to the user when it answers false.
//
// Text arguments compared with a numeric column must read as a number: an empty or
// non-numeric code ends the rule in its failure message, with nothing deleted. Rules that
// delete from more than one table do it in one transaction.

#include <QString>

namespace Regras_Estoque {

bool rgr_excl_dep(const QString& emp_codigo, const QString& dep_codigo);
bool rgr_excl_clas(const QString& emp_codigo, const QString& clas_codigo);
bool rgr_excl_sub(const QString& emp_codigo, const QString& sub_codigo);
bool rgr_excl_Col(const QString& emp_codigo, const QString& col_codigo);
// Asks before deleting a table that still has prices; the prices go with the table.
bool rgr_excl_tab(const QString& emp_codigo, const QString& tab_codigo);
// Refused while any document, price, tax, composition or stock document names the product
// (in any company; the code is compared in upper case). Asks when certifications name it.
// Deletes its details, supplier codes, offers, continuous-use rows and certifications with it.
bool rgr_excl_prod(const QString& prod_codigo);
bool rgr_excl_pre(const QString& emp_codigo, const QString& est_codigo, const QString& prod_codigo,
                  const QString& tab_codigo);

}  // namespace Regras_Estoque

namespace Regras_Cadastro {

bool rgr_excl_fabricantes(const QString& emp_codigo, const QString& fab_codigo);
// Refused while a product of any company names it.
bool rgr_excl_especificacoes(const QString& emp_codigo, const QString& esp_codigo);
bool rgr_excl_prinAtivo(const QString& emp_codigo, const QString& pri_codigo);

// The company of that CNPJ (the first row carrying it), deleted by its code.
bool rgr_excl_emp(const QString& emp_cgc);
bool rgr_excl_estab(const QString& est_codigo, const QString& emp_codigo);

bool rgr_excl_pc(int emp_codigo, const QString& pc_codigo);
bool rgr_excl_cc(int emp_codigo, const QString& cc_codigo);
// Type "B" probes the bank movements, any other type the cash movements.
bool rgr_excl_odc(const QString& odc_num, const QString& odc_tipo);
// The condition and its instalment terms.
bool rgr_excl_cpr(int emp_codigo, const QString& cpr_num);
bool rgr_excl_cf(const QString& emp_codigo, const QString& cf_codigo);
bool rgr_excl_no(int emp_codigo, const QString& no_codigo, const QString& no_comp);
bool rgr_excl_tip(const QString& tip_codigo);
bool rgr_excl_manut(const QString& man_codigo);
bool rgr_excl_especie(int esp_codigo);
bool rgr_excl_pos(int emp_codigo, int est_codigo, int pos_numero);

// col_status takes no part in the rule.
bool rgr_excl_colab(const QString& emp_codigo, const QString& col_codigo, const QString& col_status);
// The one commission row of that key (0 for a classifier the row does not use); the
// collaborator's other rows stay.
bool rgr_excl_com(const QString& emp_codigo, const QString& col_codigo, const QString& dep_codigo,
                  const QString& tab_codigo, const QString& cpr_num);
bool rgr_excl_conv(const QString& emp_codigo, const QString& conv_docto);
bool rgr_excl_gru(const QString& gru_codigo);
bool rgr_excl_EmpConv(const QString& con_codigo);
bool rgr_excl_medicos(const QString& med_codigo);

}  // namespace Regras_Cadastro
