-- The customer register and its satellites: the party row, its billing data per company and
-- establishment, dependents, cities, and the columns the customer windows read of the
-- agreement companies, groups and collaborators.
-- (cf_nome, cf_apelido and cf_status come with 0020; gru_codigo and con_codigo with 0004.)

alter table clifor add column cf_tipo_docto smallint;
alter table clifor add column cf_insest varchar(20);
alter table clifor add column cf_suframa varchar(15);
alter table clifor add column cf_datacad timestamp;
alter table clifor add column cf_ender varchar(40);
alter table clifor add column cf_bairro varchar(20);
alter table clifor add column cf_cep integer;
alter table clifor add column cf_cidade varchar(30);
alter table clifor add column cid_codigo varchar(30);
alter table clifor add column cf_uf varchar(20);
alter table clifor add column cf_endercob varchar(40);
alter table clifor add column cf_bairrocob varchar(20);
alter table clifor add column cf_cepcob integer;
alter table clifor add column cf_cidadecob varchar(30);
alter table clifor add column cf_ufcob varchar(20);
alter table clifor add column cf_enderent varchar(40);
alter table clifor add column cf_bairroent varchar(20);
alter table clifor add column cf_cepent integer;
alter table clifor add column cf_cidadeent varchar(30);
alter table clifor add column cf_ufent varchar(20);
alter table clifor add column cf_fone varchar(15);
alter table clifor add column cf_fax varchar(15);
alter table clifor add column cf_celular varchar(20);
alter table clifor add column cf_email varchar(30);
alter table clifor add column cf_localtrab varchar(50);
alter table clifor add column cf_fonetrab varchar(15);
alter table clifor add column cf_profissao varchar(50);
alter table clifor add column cf_admissao timestamp;
alter table clifor add column cf_renda numeric(19,4);
alter table clifor add column cf_cnome varchar(50);
alter table clifor add column cf_ccpf varchar(14);
alter table clifor add column cf_crg varchar(15);
alter table clifor add column cf_clocal varchar(50);
alter table clifor add column cf_cfonetrab varchar(15);
alter table clifor add column cf_cprof varchar(50);
alter table clifor add column cf_observacao varchar(500);
alter table clifor add column cf_pais varchar(20);
alter table clifor add column cf_codigo varchar(20);
alter table clifor add column cf_enquadra smallint;
alter table clifor add column cf_sexo varchar(1);
alter table clifor add column cf_nascimento timestamp;
alter table clifor add column cf_limite numeric(19,4);
alter table clifor add column dat_alteracao timestamp;
alter table clifor add column cf_desabilitado varchar(1);
alter table clifor add column pos_numero integer;
alter table clifor add column con_cartao varchar(20);

alter table clifor_fat add column cff_forma smallint;
alter table clifor_fat add column cf_ultimacompra timestamp;
alter table clifor_fat add column cf_nivel varchar(10);
alter table clifor_fat add column cf_descfinan numeric(19,4);
alter table clifor_fat add column pos_numero integer;
alter table clifor_fat add column cf_comissao numeric(19,4);
alter table clifor_fat add column cf_protesto varchar(1);
alter table clifor_fat add column cf_diaspro integer;
alter table clifor_fat add column dat_alteracao timestamp;
alter table clifor_fat add column par_distribuidora integer;

-- Dependents of a customer; the grid's rows carry no key of their own.
create table DEPENDENTES (
  id         {{AUTO_ID}},
  cf_docto   varchar(18),
  DEP_NOME   varchar(50),
  DEP_NASCTO timestamp,
  DEP_SEXO   varchar(1),
  DEP_EMAIL  varchar(50),
  DEP_OBS    varchar(100),
  dep_cartao varchar(20)
);

-- The register of cities, reference data loaded from outside.
create table cidades (
  cid_codigo varchar(30) not null primary key,
  cid_nome   varchar(60),
  cid_uf     varchar(2)
);

alter table conveniadas add column con_cod_conv integer;
alter table conveniadas add column con_desabilitado varchar(1) default 'N';
alter table conveniadas add column con_web varchar(5);

alter table grupo add column gru_descricao varchar(60);

-- The columns of the cheques received that the cheque query reads.
alter table cheques add column chq_ban integer;
alter table cheques add column chq_agencia varchar(10);
alter table cheques add column chq_cc varchar(15);
alter table cheques add column chq_num integer;
alter table cheques add column chq_data timestamp;
alter table cheques add column chq_para timestamp;
alter table cheques add column chq_valor numeric(19,4);
alter table cheques add column chq_titular varchar(50);
alter table cheques add column chq_docto varchar(18);
alter table cheques add column cf_docto varchar(18);
alter table cheques add column chq_status varchar(1);
alter table cheques add column chq_devolvido smallint;

-- The physicians' register as the prescription entry writes it.
alter table medicos add column med_endereco varchar(40);
alter table medicos add column med_bairro varchar(20);
alter table medicos add column med_cep integer;
alter table medicos add column med_cidade varchar(30);
alter table medicos add column med_uf varchar(2);
alter table medicos add column med_cpf varchar(14);
alter table medicos add column med_rg varchar(15);
alter table medicos add column med_crm varchar(20);
alter table medicos add column med_nascimento timestamp;
alter table medicos add column med_fone varchar(15);
alter table medicos add column med_obs varchar(200);
alter table medicos add column med_desabilitado varchar(1) default 'N';

-- The reference list of products written on prescriptions, filled from outside.
create table produtos_abcfarma (
  prod_codigo varchar(20) not null primary key,
  prod_descr  varchar(100)
);
alter table cheques add column chq_compens varchar(1);
