-- The company, fiscal and financial registers: the columns their windows write.
-- (The chart of accounts' pc_descricao, pc_desabilitado and pc_tipo come with 0020.)

alter table empresa add column emp_endereco varchar(60);
alter table empresa add column emp_cidade varchar(30);
alter table empresa add column emp_uf varchar(2);
alter table empresa add column emp_insest varchar(20);
alter table empresa add column emp_fone varchar(15);
alter table empresa add column emp_desabilitado varchar(1) default 'N';
alter table empresa add column dat_alteracao timestamp;

alter table estabelecimentos add column est_cgc varchar(18);
alter table estabelecimentos add column est_endereco varchar(60);
alter table estabelecimentos add column est_bairro varchar(20);
alter table estabelecimentos add column est_cidade varchar(30);
alter table estabelecimentos add column est_uf varchar(2);
alter table estabelecimentos add column est_cep varchar(8);
alter table estabelecimentos add column est_fone varchar(15);
alter table estabelecimentos add column est_contato varchar(28);
alter table estabelecimentos add column est_insest varchar(20);
alter table estabelecimentos add column est_transfere varchar(1) default 'N';
alter table estabelecimentos add column dat_alteracao timestamp;

alter table nat_operacao add column no_descr varchar(30);
alter table nat_operacao add column no_tipo smallint;
alter table nat_operacao add column no_fatura smallint;
alter table nat_operacao add column no_estoque smallint;
alter table nat_operacao add column no_relatorios smallint;
alter table nat_operacao add column dat_alteracao timestamp;
alter table nat_operacao add column no_desabilitado varchar(1) default 'N';

alter table operacoes_dc add column odc_descricao varchar(30);
alter table operacoes_dc add column odc_classe smallint;
alter table operacoes_dc add column dat_alteracao timestamp;
alter table operacoes_dc add column odc_desabilitado varchar(1) default 'N';

alter table plano_contas add column pc_descricao varchar(60);
alter table plano_contas add column pc_desabilitado varchar(1) default 'N';
alter table plano_contas add column pc_tipo varchar(1);
alter table plano_contas add column pc_natureza varchar(1);
alter table plano_contas add column pc_conta varchar(16);
alter table plano_contas add column pc_dtsaldo timestamp;
alter table plano_contas add column pc_saldoini numeric(19,4);
alter table plano_contas add column dat_alteracao timestamp;

alter table ccusto add column cc_descricao varchar(50);
alter table ccusto add column dat_alteracao timestamp;
alter table ccusto add column cc_desabilitado varchar(1) default 'N';

alter table clasfiscal add column cf_descr varchar(50);
alter table clasfiscal add column dat_alteracao timestamp;
alter table clasfiscal add column cf_desabilitado varchar(1) default 'N';

alter table tipo_manutencao add column man_descricao varchar(30);
alter table tipo_manutencao add column dat_alteracao timestamp;
alter table tipo_manutencao add column man_desabilitado varchar(1) default 'N';

alter table tipo_docto add column tip_descricao varchar(30);
alter table tipo_docto add column tip_desc_abrev varchar(10);
alter table tipo_docto add column tip_fatura varchar(1);
alter table tipo_docto add column dat_alteracao timestamp;
alter table tipo_docto add column tip_desabilitado varchar(1) default 'N';

alter table especies add column esp_descricao varchar(20);
alter table especies add column dat_alteracao timestamp;
alter table especies add column esp_cheque varchar(1) default 'N';
alter table especies add column esp_desabilitado varchar(1) default 'N';

alter table pos add column pos_descricao varchar(25);
alter table pos add column pos_ultdocto integer;
alter table pos add column pos_scripts varchar(100);
alter table pos add column pos_conta_vencida varchar(1);
alter table pos add column dat_alteracao timestamp;
alter table pos add column pos_desabilitado varchar(1) default 'N';
alter table pos add column pos_cod_acesso varchar(15);
alter table pos add column pos_conexao varchar(100);
alter table pos add column pos_senha_acesso varchar(200);
alter table pos add column pos_abrev varchar(10);

-- Payment conditions and their instalment terms (the sales side reads the lower-case names).
alter table cond_pagto add column cpr_descricao varchar(50);
alter table cond_pagto add column cpr_operacao varchar(1);
alter table cond_pagto add column cpr_valor numeric(19,4);
alter table cond_pagto add column cpr_apartir varchar(1);
alter table cond_pagto add column cpr_carencia varchar(1);
alter table cond_pagto add column cpr_vencto varchar(1);
alter table cond_pagto add column cpr_desabilitado varchar(1) default 'N';
alter table cond_pagto add column cpr_dia_mes varchar(1);
alter table cond_pagto add column cpr_taxa numeric(19,4);
alter table cond_pagto add column cpr_pos integer;
alter table cond_pagto add column cpr_perm_parc varchar(1);
alter table cond_pagto add column dat_alteracao timestamp;

alter table cond_pagto_prazos add column cpr_parcela integer;
alter table cond_pagto_prazos add column cpr_prazo integer;
alter table cond_pagto_prazos add column cpr_perc numeric(19,4);
alter table cond_pagto_prazos add column cpr_condicao varchar(9);
