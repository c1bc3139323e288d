-- The columns of the agreement register.
alter table convenios add column conv_nome varchar(50);
alter table convenios add column conv_script varchar(255);
alter table convenios add column conv_desabilitado varchar(1);

-- The columns of the participant group register.
alter table grupo add column gru_desabilitado varchar(1);
alter table grupo add column dat_alteracao timestamp;

-- The columns of the collaborator register.
alter table colaboradores add column col_apelido varchar(20);
alter table colaboradores add column col_ender varchar(50);
alter table colaboradores add column col_bairro varchar(20);
alter table colaboradores add column col_cidade varchar(30);
alter table colaboradores add column col_uf varchar(2);
alter table colaboradores add column col_cep varchar(8);
alter table colaboradores add column col_fone varchar(15);
alter table colaboradores add column col_celular varchar(20);
alter table colaboradores add column col_email varchar(30);
alter table colaboradores add column col_rg varchar(12);
alter table colaboradores add column dat_alteracao timestamp;
alter table colaboradores add column col_valor_hora numeric(15,2);
alter table colaboradores add column col_desabilitado varchar(1);
alter table colaboradores add column col_comissao numeric(5,2);
